/*
 * Offers a player whose time has run out a revive and turns the answer into one Result for the
 * listener. init finds the parts of the loaded document, wires the buttons and lets layOutOffer
 * choose what to show. The coin button, Enter and the video lead to close(Result::Revive); the
 * close button and Back lead to close(Result::Close). Whichever comes first wins, since
 * beginClosing admits a single close. A revive is reported only after the countdown, a dismissal
 * without one.
 */
#include "ui/ReviveDialog.h"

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
#include "ui/PriceTag.h"
#include "ui/ShopDialog.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <optional>
#include <vector>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", "results_dialog.plist", "timer_bar.plist"};
constexpr float kHiddenScale = 0.6f;
constexpr float kCountFromScale = 1.5f;
// Has to equal the three steps of countDown: 3 x kCountdownStepSeconds (1 s) = 3 s. If one changes
// without the other, the result is reported before or after the last number has run out.
constexpr float kCountdownSeconds = 3.f;

int reviveCost() {
    return game::GameplayConfig::Get<int>("reviveCost");
}

} // namespace

ReviveDialog* ReviveDialog::create() {
    return pond::create<ReviveDialog>();
}

bool ReviveDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    if (!findParts(root)) {
        pond::logWarning(std::string(kDocument) + " lacks one of its nodes");
        return false;
    }
    // Asked once and kept, so the layout and offersVideo() agree for as long as the dialog lives.
    videoOffered_ = supersonic::MediationAgent::getInstance().canOfferRewardedVideo();
    if (auto* offer = treeutils::Node::Find<pond::Label>(window_, "out_of_time"))
        offer->setString(l10n::FormatNamed(l10n::tr("out_of_time_offer"), "seconds",
                                           game::GameplayConfig::Get<int>("reviveTime")));
    close_->clicked += [this](Button*) { close(Result::Close); };
    ads_->clicked += [this](Button*) { showAds(); };
    coins_->clicked += [this](Button*) { buyRevive(); };
    if (auto* addMoney = treeutils::Node::Find<Button>(root, "add_money"))
        addMoney->setVisible(false);
    // Has to be set before layOutOffer, which reads it for the price, the video button and the
    // state of the coin button.
    freeUsed_ = !game::Economy::IsFreeReviveAvailable();
    layOutOffer();
    balance_.setLabel(treeutils::Node::Find<pond::Label>(root, "frogbucksBalance"));
    // The balance can grow while the offer stands, for instance through a video watched in the
    // shop, and the coin button has to follow it.
    balance_.setOnChange([this] { updateCoinsButton(); });
    return root->addComponent(this);
}

bool ReviveDialog::findParts(pond::Node* root) {
    window_ = root->getChildByName("window");
    coinsPanel_ = treeutils::Node::Find(root, "coins_panel");
    counter_ = dynamic_cast<pond::Label*>(root->getChildByName("counter"));
    // The three buttons are searched for under window_, so it is checked before them; the
    // remaining parts are checked together at the end.
    if (window_ == nullptr) return false;
    close_ = treeutils::Node::Find<Button>(window_, "close");
    ads_ = treeutils::Node::Find<Button>(window_, "ads");
    coins_ = treeutils::Node::Find<Button>(window_, "coins");
    return coinsPanel_ && counter_ && close_ && ads_ && coins_;
}

void ReviveDialog::layOutOffer() {
    updateCoinsButton();
    // A price is passed only once the free revive is used; until then the empty optional stands
    // for "no price".
    ShowPrice(treeutils::Node::Find<pond::Label>(coins_, "text"),
              treeutils::Node::Find(coins_, "icon"),
              freeUsed_ ? std::optional<int>(reviveCost()) : std::nullopt);
    // The video button stays only when a video is on offer and the free revive is gone. Otherwise
    // the coin button stands alone and is centred across the window at its old height, given as a
    // fraction: y = 120 in a window 400 high becomes 0.3.
    if (!videoOffered_ || !freeUsed_) {
        ads_->setVisible(false);
        coins_->setAnchorPoint({0.5f, 0.5f});
        coins_->setNormalizedPosition(
            {0.5f, coins_->getPositionY() / window_->getContentSize().height});
    }
    focus_.add(coins_);
    // Follows the hiding above, so that the key focus never takes in a hidden button.
    if (ads_->isVisible()) focus_.add(ads_);
    counter_->setVisible(false);
}

// The free revive is always there to take; a paid one only with the frogbucks for it.
void ReviveDialog::updateCoinsButton() {
    coins_->setEnabled(!freeUsed_ || canBuyRevive());
}

// A balance equal to the cost is enough: at a cost of 50, 50 frogbucks will do and 49 will not.
// The free revive is not considered here.
bool ReviveDialog::canBuyRevive() const {
    return game::Economy::Balance() >= reviveCost();
}

void ReviveDialog::buyRevive() {
    if (isClosing()) return;
    switch (game::Economy::PayRevive(reviveCost())) {
    case game::Economy::Payment::Short:
        // Enter without a focused button calls buyRevive even while the coin button is disabled,
        // so a short balance does get here. The offer stays open beneath the shop.
        ShopDialog::Open(getOwner(), kShopDepth, "revive_no_money");
        return;
    case game::Economy::Payment::Free:
        flurry::FlurryAgent::logEvent("revive_accepted", {{"type", "free"}});
        break;
    case game::Economy::Payment::Paid:
        flurry::FlurryAgent::logEvent("revive_accepted", {{"type", "coins"}});
        break;
    }
    close(Result::Revive);
}

void ReviveDialog::showAds() {
    if (isClosing()) return;
    supersonic::MediationAgent& agent = supersonic::MediationAgent::getInstance();
    // Set at each press, because the shop opened from this dialog puts itself in the same place
    // and clears it on leaving.
    agent.setRewardedVideoListener(this);
    agent.showRewardedVideo(supersonic::MediationAgent::kRewardedVideoPlacement);
    flurry::FlurryAgent::logEvent("ad_video_view_started", {{"prize", "revive"}});
}

void ReviveDialog::onRewardedVideoAdRewarded(const std::string&, const std::string&, int) {
    flurry::FlurryAgent::logEvent("ad_video_view_completed", {{"prize", "revive"}});
}

// The revive is granted when the video closes, whether or not a reward came first.
void ReviveDialog::onRewardedVideoAdClosed() {
    close(Result::Revive);
}

void ReviveDialog::close(Result result) {
    if (!beginClosing()) return;
    for (pond::Node* part : {coinsPanel_, window_}) {
        // Stopped first, or an action still running could change the scale set next. It also has
        // to come before the delay started on window_ below, which it would cancel.
        part->stopAllActions();
        part->setScale(kHiddenScale);
        part->setVisible(false);
    }
    if (result == Result::Close) {
        SoundPlayer::play("timer-stop");
        flurry::FlurryAgent::logEvent("revive_dismissed");
        reportClosing([this, result] { finalize(result); });
        return;
    }
    SoundPlayer::play("timepick");
    countDown(counter_);
    // window_ is hidden by now and serves only as the clock that reports the result when the
    // countdown is over.
    window_->runAction(pond::Sequence::create(pond::DelayTime::create(kCountdownSeconds),
                                              pond::CallFunc::create([this, result] {
                                                  reportClosing([this, result] { finalize(result); });
                                              })));
}

// Builds one sequence: show the label, then for each number an instant call that sets the text at
// scale 1.5 and a one-second shrink to 1. "3" starts at 0 s, "2" at 1 s and "1" at 2 s. The cast
// in the call relies on `counter` being a Label.
void ReviveDialog::countDown(pond::Node* counter) const {
    std::vector<pond::FiniteTimeAction*> steps;
    steps.push_back(pond::Show::create());
    for (const char* number : {"3", "2", "1"}) {
        steps.push_back(pond::CallFunc::create([counter, text = std::string(number)] {
            static_cast<pond::Label*>(counter)->setString(text);
            counter->setScale(kCountFromScale);
            SoundPlayer::play("revive_timer");
        }));
        steps.push_back(pond::ScaleTo::create(kCountdownStepSeconds, 1.f));
    }
    counter->runAction(pond::Sequence::create(steps));
}

void ReviveDialog::finalize(Result result) {
    if (resultListener_) resultListener_(this, result);
}

void ReviveDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_);
    Appear(coinsPanel_);
    balance_.start();
}

void ReviveDialog::onExit() {
    // The agent is a shared instance that can outlive this dialog, so it must not keep a pointer
    // to it.
    supersonic::MediationAgent::getInstance().setRewardedVideoListener(nullptr);
    balance_.stop();
    Dialog::onExit();
}

void ReviveDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    // Comes before the closing check, so key presses are held back from other listeners during the
    // countdown too.
    event->stopPropagation();
    if (isClosing()) return;
    // A negative index means that nothing has the focus; Enter then takes the coin offer as the
    // default. With a focus, Enter goes to focus_ like other keys.
    if (key == pond::KeyCode::Enter && focus_.selectedIndex() < 0) {
        buyRevive();
        return;
    }
    focus_.handleKey(key);
}

void ReviveDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Close);
}

} // namespace ui
