/*
 * Builds the perk offer from its document, shows the one button group that fits the type, and
 * turns clicks, keys and a rewarded video into a single Result for the callback. init() finds the
 * nodes and connects the buttons before setType() may touch the containers. The setters are meant
 * to run before the dialog is shown, because onEnter() works out affordability and the key focus
 * from what they stored. While the dialog is in the scene it may be the ad agent's listener;
 * onExit() ends that.
 */
#include "ui/PerkBuyDialog.h"

#include "base/TreeUtils.h"
#include "flurry/FlurryAgent.h"
#include "game/Profile.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"
#include "ui/ShopDialog.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <fmt/format.h>

#include <iterator>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist"};

// The container shown for each type, and the buttons it holds in key order.
struct Layout {
    PerkBuyDialog::Type type;
    const char* container;
    std::vector<const char*> buttons;
};
// Entry i describes containers_[i], so the entries and that array have to keep the same length and
// order. The button order is also the order in which the arrow keys visit them.
const Layout kLayouts[] = {
    {PerkBuyDialog::Type::Ads, "ads_container", {"buy", "watch_ads"}},
    {PerkBuyDialog::Type::NoAds, "no_ads_container", {"buy1"}},
    {PerkBuyDialog::Type::Free, "free_container", {"free"}},
};

} // namespace

PerkBuyDialog* PerkBuyDialog::create() {
    return pond::create<PerkBuyDialog>();
}

bool PerkBuyDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Find(root, "window");
    header_ = treeutils::Node::Find<pond::Label>(root, "header");
    description_ = treeutils::Node::Find<pond::Label>(root, "description");
    priceLabel_ = treeutils::Node::Find<pond::Label>(root, "price");
    secondPrice_ = treeutils::Node::Find<pond::Label>(root, "price1");
    icon_ = treeutils::Node::Find<pond::Sprite>(root, "icon");
    // The window and everything connectButtons() looks up are required. The labels and the icon
    // are optional, which is why their setters test for null.
    if (window_ == nullptr || !connectButtons(root)) {
        pond::logWarning(std::string(kDocument) + " lacks one of its nodes");
        return false;
    }
    // Applies the default type so that one group is visible even if the caller never picks one. It
    // has to follow connectButtons(), which fills containers_.
    setType(type_);
    return root->addComponent(this);
}

bool PerkBuyDialog::connectButtons(pond::Node* root) {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"close", [this] { close(Result::Close); }}, {"buy", [this] { onBuyClicked(); }},
        {"buy1", [this] { onBuyClicked(); }},        {"watch_ads", [this] { onWatchAdsClicked(); }},
        {"free", [this] { close(Result::Free); }},
    };
    for (const auto& [name, action] : actions) {
        Button* button = treeutils::Node::Find<Button>(root, name);
        if (button == nullptr) return false;
        // The init-capture copies the function: `actions` is a local array and is gone by the time
        // a click arrives.
        button->clicked += [action = action](Button*) { action(); };
    }
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
        containers_[i] = treeutils::Node::Find(root, kLayouts[i].container);
        if (containers_[i] == nullptr) return false;
    }
    buy_ = treeutils::Node::Find<Button>(root, "buy");
    secondBuy_ = treeutils::Node::Find<Button>(root, "buy1");
    return true;
}

void PerkBuyDialog::setHeader(const std::string& text) {
    if (header_) header_->setString(text);
}

void PerkBuyDialog::setDescription(const std::string& text) {
    if (description_) description_->setString(text);
}

void PerkBuyDialog::setIcon(const std::string& frameName) {
    pond::SpriteFrame* frame =
        pond::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // An unknown frame name leaves the present picture in place.
    if (icon_ && frame) icon_->setSpriteFrame(frame);
}

void PerkBuyDialog::setPrice(int price) {
    price_ = price;
    // Both price labels get the same number, so price and type can be set in either order.
    for (pond::Label* label : {priceLabel_, secondPrice_})
        if (label) label->setString(fmt::format("{0}", price));
}

void PerkBuyDialog::setType(Type type) {
    type_ = type;
    for (std::size_t i = 0; i < std::size(kLayouts); ++i)
        containers_[i]->setVisible(kLayouts[i].type == type);
}

bool PerkBuyDialog::canPurchase() const {
    if (type_ == Type::Free) return true;
    // With a balance of 100, a reserve of 30 and a price of 80 the test is 100 >= 110, so the perk
    // cannot be bought; at a price of 70 it just can.
    const int balance = game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0);
    // In 64 bits: a reserve and a price near the integer limit must not wrap into "affordable".
    return static_cast<long long>(balance) >=
           static_cast<long long>(reservedCoins_) + static_cast<long long>(price_);
}

void PerkBuyDialog::close(Result result) {
    closeAtOnce([this, result] {
        if (resultCallback_) resultCallback_(this, result);
    });
}

void PerkBuyDialog::onBuyClicked() {
    // The balance is read again at the click, since it may have changed after onEnter() looked at
    // it.
    if (canPurchase()) {
        close(Result::Buy);
        return;
    }
    // No result is reported here, so the offer stays open beneath the shop.
    ShopDialog::Open(getOwner(), kShopDepth, "perk_buy_no_money");
}

void PerkBuyDialog::onWatchAdsClicked() {
    supersonic::MediationAgent& agent = supersonic::MediationAgent::getInstance();
    // Registered before the video starts, so that its reward finds this dialog.
    agent.setRewardedVideoListener(this);
    agent.showRewardedVideo(supersonic::MediationAgent::kRewardedVideoPlacement);
    flurry::FlurryAgent::logEvent("ad_video_view_started", {{"prize", adRewardType_}});
}

void PerkBuyDialog::onRewardedVideoAdRewarded(const std::string&, const std::string&, int) {
    flurry::FlurryAgent::logEvent("ad_video_view_completed", {{"prize", adRewardType_}});
    // The reward is what closes the dialog with WatchAds; a video that grants none leaves the
    // offer standing.
    close(Result::WatchAds);
}

void PerkBuyDialog::onEnter() {
    Dialog::onEnter();
    // Computed once per entry: a price, reserve or type set later does not update the enabled
    // state.
    const bool affordable = canPurchase();
    for (Button* button : {buy_, secondBuy_})
        button->setEnabled(affordable);
    focusVisibleButtons();
    Appear(window_);
}

// The arrows move between the buttons of the layout shown; Enter with nothing selected does
// what the layout's default is.
void PerkBuyDialog::focusVisibleButtons() {
    // Emptied first because the dialog can enter the scene more than once, and the buttons would
    // otherwise be added again.
    focus_.clear();
    for (const Layout& layout : kLayouts)
        if (layout.type == type_)
            for (const char* name : layout.buttons)
                focus_.add(treeutils::Node::Find<Button>(getOwner(), name));
}

void PerkBuyDialog::onExit() {
    // Keeps the agent from holding a pointer to a dialog that has left the scene.
    supersonic::MediationAgent::getInstance().setRewardedVideoListener(nullptr);
    Dialog::onExit();
}

void PerkBuyDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    // With the Ads layout an unselected Enter does nothing, as there are two ways to pay and
    // neither is the default. Once a button is selected, Enter goes to focus_ like the other keys.
    if (key == pond::KeyCode::Enter && focus_.selectedIndex() < 0) {
        if (type_ == Type::Free)
            close(Result::Free);
        else if (type_ == Type::NoAds && canPurchase())
            close(Result::Buy);
        return;
    }
    focus_.handleKey(key);
}

void PerkBuyDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Close);
}

} // namespace ui
