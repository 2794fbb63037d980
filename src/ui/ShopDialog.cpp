/*
 * Shows the frogbucks balance and, if a rewarded video is on offer, pays frogbucks for watching
 * one. Open builds, shows and logs a shop in one call. watchVideo registers the shop as the
 * agent's listener, and the reward callback then pays out and puts up a thank-you box. The shop
 * stays open after a reward, so further videos can be watched until the close button or Back ends
 * it.
 */
#include "ui/ShopDialog.h"

#include "base/TreeUtils.h"
#include "flurry/FlurryAgent.h"
#include "game/Economy.h"
#include "game/GameplayConfig.h"
#include "l10n/LocalizationManager.h"
#include "l10n/NamedFormat.h"
#include "sound/SoundPlayer.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"
#include "ui/SimpleMessageDialog.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", "results_dialog.plist", "timer_bar.plist"};

} // namespace

ShopDialog* ShopDialog::create() {
    return pond::create<ShopDialog>();
}

ShopDialog* ShopDialog::Open(pond::Node* parent, int zOrder, const std::string& source) {
    ShopDialog* shop = create();
    // A shop that cannot be built is neither shown nor logged, and the caller gets null.
    if (shop == nullptr) return nullptr;
    shop->show(parent, zOrder);
    flurry::FlurryAgent::logEvent("shop_open", {{"source", source}});
    return shop;
}

bool ShopDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Find(root, "window");
    Button* close = treeutils::Node::Find<Button>(root, "close");
    Button* watch = treeutils::Node::Find<Button>(root, "watch_ads");
    if (window_ == nullptr || close == nullptr || watch == nullptr) {
        pond::logWarning(std::string(kDocument) + " lacks one of its nodes");
        return false;
    }
    // The local button `close` hides the method of that name, hence the explicit this->.
    close->clicked += [this](Button*) { this->close(); };
    // Judged once: a video that becomes available later is not offered by this shop.
    offersVideo_ = supersonic::MediationAgent::getInstance().canOfferRewardedVideo();
    if (offersVideo_) {
        // The button is wired and given the key focus only when it can be used; otherwise it is
        // hidden and focus_ stays empty.
        watch->clicked += [this](Button*) { watchVideo(); };
        focus_.add(watch);
    } else {
        watch->setVisible(false);
    }
    balance_.setLabel(treeutils::Node::Find<pond::Label>(root, "frogbucksBalance"));
    // This label is optional: a document without it still makes a working shop, unlike one lacking
    // the parts checked above.
    if (auto* offer = treeutils::Node::Find<pond::Label>(root, "text"))
        offer->setString(l10n::FormatNamed(l10n::tr("shop_text"), "reward",
                                           game::GameplayConfig::Get<int>("shopAdsReward")));
    return root->addComponent(this);
}

void ShopDialog::close() {
    closeAtOnce([this] {
        if (closeCallback_) closeCallback_(this);
    });
}

void ShopDialog::watchVideo() {
    supersonic::MediationAgent& agent = supersonic::MediationAgent::getInstance();
    agent.setRewardedVideoListener(this);
    agent.showRewardedVideo(supersonic::MediationAgent::kRewardedVideoPlacement);
    flurry::FlurryAgent::logEvent("ad_video_view_started", {{"prize", "coins"}});
}

void ShopDialog::onRewardedVideoAdRewarded(const std::string&, const std::string&, int) {
    // Read once, so the sum paid and the sum named in the text are the same. Paying comes before
    // the box, so the reward does not depend on the box being created.
    const int reward = game::GameplayConfig::Get<int>("shopAdsReward");
    game::Economy::Reward(reward);
    const std::string text = l10n::FormatNamed(l10n::tr("thanks_for_watching"), "reward", reward);
    if (SimpleMessageDialog* thanks =
            SimpleMessageDialog::create(l10n::tr("thanks_header"), text, l10n::tr("ok"),
                                        SimpleMessageDialog::Icon::ShopInfo, true)) {
        // The shop's window steps aside while the box stands on it, and comes back after.
        ++openThanks_;
        window_->setVisible(false);
        thanks->setResultCallback([this](SimpleMessageDialog*, SimpleMessageDialog::Result) {
            // Counts the boxes still open. If a second reward arrives before the first box is
            // left, the count is 2; leaving one makes it 1 and the window stays hidden, leaving
            // the other makes it 0 and the window returns.
            if (--openThanks_ > 0) return;
            window_->setVisible(true);
            Appear(window_);
        });
        // Shown on the owner and not in window_, which has just been hidden and would hide the box
        // with it.
        thanks->show(getOwner(), kThanksDepth);
    }
    SoundPlayer::play("new_rank");
    flurry::FlurryAgent::logEvent("ad_video_view_completed", {{"prize", "coins"}});
}

void ShopDialog::onEnter() {
    Dialog::onEnter();
    balance_.start();
    Appear(window_);
}

void ShopDialog::onExit() {
    // Has to happen before the shop goes away, since the shared agent would otherwise go on
    // calling a listener that may no longer exist.
    supersonic::MediationAgent::getInstance().setRewardedVideoListener(nullptr);
    balance_.stop();
    Dialog::onExit();
}

// Enter does nothing until the arrows have put the focus on the video button.
void ShopDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    focus_.handleKey(key);
}

void ShopDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close();
}

} // namespace ui
