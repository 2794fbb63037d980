// Perks before the first tap: the panel of three perk buttons, the perk dialog and its answer,
// a hard press that takes a perk at once, what each perk does, and choosing with the keys.
#include "scenes/RunPerks.h"

#include "base/TreeUtils.h"
#include "game/Economy.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "l10n/LocalizationManager.h"
#include "scenes/RunClock.h"
#include "scenes/RunDialogs.h"
#include "scenes/RunScene.h"
#include "scenes/RunScore.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/Layouts.h"
#include "ui/Lerp.h"
#include "ui/PerkButtonController.h"
#include "ui/Pop.h"
#include "ui/PriceTag.h"
#include "ui/ScreenFit.h"

#include <pond/actions/Actions.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/ui/Widget.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenes {

namespace {

using Perk = RunPerks::Perk;
using PerkResult = ui::PerkBuyDialog::Result;

// One row of the perk table: the node names, config key, text keys and event name that tell one
// perk from another. The code below is shared by the perks and reads the differences from here.
struct PerkInfo {
    const char* button;
    const char* icon;
    // Names an int in GameplayConfig, looked up when a price is needed rather than stored.
    const char* priceKey;
    // The header and the description are keys for l10n::tr, not text to show.
    const char* header;
    const char* description;
    const char* picture; // the offer's picture, drawn large for the dialog
    const char* rewardType;
    const char* event;
};

// In panel order, which is also the order of the perk mask's bits.
constexpr PerkInfo kPerks[] = {
    {"perk_magnet", "perk_icon_magnet", "perkMagnetPrice", "perk_magnet_header",
     "perk_magnet_description", "perk_magnet_big.png", "magnet", "perk_purchased_magnet"},
    {"perk_triplejump", "perk_icon_trampoline", "perkTrampolinePrice", "perk_trampoline_header",
     "perk_trampoline_description", "perk_triplejump_big.png", "trampoline",
     "perk_purchased_triplejump"},
    {"perk_clocks", "perk_icon_clocks", "perkClocksPrice", "perk_timer_header",
     "perk_timer_description", "perk_clocks_big.png", "timer", "perk_purchased_clocks"},
};

// The enum value is the row number, so Perk and kPerks must keep the same order. A further perk
// needs a row, a connect() call in connectButtons(), a case in apply() and a wider mask_.
const PerkInfo& info(Perk perk) {
    return kPerks[static_cast<int>(perk)];
}

constexpr float kClocksBonusSeconds = 5.f;
// Where the icon of a taken perk slides to; its height comes from alignNext().
constexpr float kIconX = 35.f;
constexpr float kIconSeconds = 0.2f;
constexpr float kFirstIconOffset = ui::kRunBandDepth; // the icons line up below the band
constexpr float kIconSpacing = 60.f;
constexpr float kPanelSeconds = 0.5f;
constexpr float kPanelEaseRate = 2.f;
constexpr float kCoinsPanelLift = 26.f;

} // namespace

// A missing panel stops the setup before any button is wired. showPanel() and hidePanel() use the
// panels without a check, so hasPanel() must hold before they are called. The prompt may be
// missing and is checked at each use.
RunPerks::RunPerks(pond::ui::Widget* interface, game::Frog& frog, RunClock& clock, RunScore& score,
                   const RunDialogs& dialogs)
    : interface_(interface), frog_(frog), clock_(clock), score_(score), dialogs_(dialogs),
      panel_(treeutils::Node::Find(interface, "perks")),
      coinsPanel_(treeutils::Node::Find<pond::Sprite>(interface, "coins_panel")),
      prompt_(treeutils::Node::Find(interface, "tap_to_run")) {
    if (!hasPanel()) return;
    startHintPulse();
    connectButtons();
}

// Makes the hint breathe: v runs through one full turn of the sine, so the scale swings between
// 0.91 and 1.03 and ends where it began, which lets the repeat go on without a jump.
void RunPerks::startHintPulse() const {
    pond::Node* hint = treeutils::Node::Find(interface_, "perk_buy_hint");
    if (hint == nullptr) return;
    hint->runAction(pond::RepeatForever::create(ui::Lerp::create(
        0.f, 2.f * std::numbers::pi_v<float>,
        [hint](float v) { hint->setScale(0.97f + 0.06f * std::sin(v)); }, 1.f)));
}

// Taking the free perk does not touch Economy until the run starts, so the flag of this run is
// what keeps a second perk from being offered free in the meantime.
bool RunPerks::isFreePerkOffered() const {
    return game::Economy::IsFreePerkAvailable() && !tookFreePerk_;
}

// Bit 0 comes first, the reverse of std::bitset::to_string(): with just the magnet taken this
// gives "100", not "001".
std::string RunPerks::getMaskText() const {
    std::string perks;
    for (std::size_t bit = 0; bit < mask_.size(); ++bit)
        perks += mask_[bit] ? '1' : '0';
    return perks;
}

// Works in two passes: the first gathers the buttons and writes their prices, the second ties each
// button to its perk. A button the interface lacks is skipped in both.
void RunPerks::connectButtons() {
    for (const PerkInfo& perk : kPerks) {
        auto* button = treeutils::Node::Find<ui::Button>(interface_, perk.button);
        if (button == nullptr) continue;
        // Kept in panel order, which is the order select() steps through.
        buttons_.push_back(button);
        ui::ShowPrice(treeutils::Node::Find<pond::Label>(button, "price"), nullptr,
                      game::GameplayConfig::Get<int>(perk.priceKey));
    }
    const auto connect = [this](const char* name, Perk perk) {
        auto* button = treeutils::Node::Find<ui::Button>(interface_, name);
        if (button == nullptr) return;
        // The handlers capture this, so RunPerks must be there as long as the buttons can fire.
        // pressSelected() raises the same event, so keys and touches both end in offer().
        button->clicked += [this, perk](ui::Button*) { offer(perk); };
        button->forcedClicked += [this, perk](ui::Button*) { takeAtOnce(perk); };
    };
    connect(info(Perk::Magnet).button, Perk::Magnet);
    connect(info(Perk::TripleJump).button, Perk::TripleJump);
    connect(info(Perk::Clocks).button, Perk::Clocks);
}

// ---- the dialog ----

void RunPerks::offer(Perk perk) {
    if (closed_) return; // the panel is on its way out: perks are for before the start
    const PerkInfo& perkInfo = info(perk);
    // Read once and captured below, so the amount set aside is the one the dialog showed, even if
    // the config changes while it is open.
    const int price = game::GameplayConfig::Get<int>(perkInfo.priceKey);
    ui::PerkBuyDialog* dialog = showPurchaseDialog(l10n::tr(perkInfo.header), perkInfo.picture,
                                                   l10n::tr(perkInfo.description), price);
    if (dialog == nullptr) return;
    dialog->setAdRewardType(perkInfo.rewardType);
    dialog->setResultCallback([this, perk, price](ui::PerkBuyDialog*, PerkResult result) {
        onDialogFinished(perk, result, price);
    });
}

ui::PerkBuyDialog* RunPerks::showPurchaseDialog(const std::string& header, const std::string& icon,
                                                const std::string& description, int price) {
    // One video a run: videoUsed_ is set when a video pays for a perk and is not cleared again.
    const bool videoPossible =
        !videoUsed_ && supersonic::MediationAgent::getInstance().canOfferRewardedVideo();
    const bool freeUsed = !isFreePerkOffered();
    using Type = ui::PerkBuyDialog::Type;
    // The free perk goes before the rest. Without it, the video is offered beside the price when
    // one can be shown, and otherwise the price stands alone.
    const Type type = !freeUsed ? Type::Free : (videoPossible ? Type::Ads : Type::NoAds);
    ui::PerkBuyDialog* dialog = ui::PerkBuyDialog::create();
    if (dialog == nullptr) return nullptr;
    // After the null check, since it is the dialog's answer that fades the interface back in.
    dialogs_.fadeOut();
    dialog->setHeader(header);
    dialog->setDescription(description);
    dialog->setPrice(price);
    dialog->setIcon(icon);
    dialog->setType(type);
    // Coins set aside are still part of the balance until the start, so the dialog has to be told
    // how many are already spoken for.
    dialog->setReservedCoins(score_.getReserved());
    dialog->show(interface_, kDialogDepth);
    return dialog;
}

// The interface comes back whatever the answer. Closing ends here; the other answers are booked
// first and then take effect through apply().
void RunPerks::onDialogFinished(Perk perk, PerkResult result, int price) {
    dialogs_.fadeIn();
    processDialogResult(result, controllerOf(perk), iconOf(perk), price);
    if (result == PerkResult::Close) return;
    apply(perk);
    // Only a watched video is told apart: a free perk is logged as "coins", like a bought one.
    LogRunEvent(info(perk).event, {{"type", result == PerkResult::WatchAds ? "ad" : "coins"}});
}

// Books the answer: the button's state, the icon and how the perk was paid for. What the perk does
// is left to apply(). Both the controller and the icon may be null, and the payment is still
// recorded.
void RunPerks::processDialogResult(PerkResult result, ui::PerkButtonController* controller,
                                   pond::Node* icon, int price) {
    if (result == PerkResult::Close) {
        if (controller) controller->cancel();
        return;
    }
    if (controller) controller->bought();
    if (icon) {
        // Must come before the move is built, which reads the icon's height at once, and before
        // ++taken_, since the count so far is the slot: 0 for the first icon.
        alignNext(icon);
        // The toggle reveals the icon only if it was hidden until now.
        icon->runAction(pond::Spawn::create(
            pond::ToggleVisibility::create(),
            pond::EaseOut::create(
                pond::MoveTo::create(kIconSeconds, {kIconX, icon->getPositionY()}), 2.f)));
    }
    ++taken_;
    // The hint to take a power-up has been followed.
    if (pond::Node* hint = treeutils::Node::Find(interface_, "perk_buy_hint");
        hint && hint->isVisible())
        ui::PopOut(hint);
    switch (result) {
    case PerkResult::Free:
        tookFreePerk_ = true; // spent when the run starts with it
        break;
    case PerkResult::Buy:
        // Nothing is paid yet: RunScore holds the amount until chargeReserved().
        score_.reserve(price);
        break;
    case PerkResult::WatchAds:
        videoUsed_ = true;
        break;
    // Cannot be reached, as closing returned above; it completes the switch.
    case PerkResult::Close:
        break;
    }
}

// ---- a hard press ----

void RunPerks::takeAtOnce(Perk perk) {
    // Guards the presses that arrive while the panel slides away.
    if (closed_) return;
    const bool freeUsed = !isFreePerkOffered();
    const int balance = game::Economy::Balance();
    const int price = game::GameplayConfig::Get<int>(info(perk).priceKey);
    ui::PerkButtonController* controller = controllerOf(perk);
    // Once only, as a click: a taken perk is not taken again by pressing harder.
    if (controller && controller->isBought()) return;
    // As the dialog sells it: a balance beyond the reserve that covers the price buys it.
    if (freeUsed && static_cast<long long>(balance) - score_.getReserved() < price) return;
    processDialogResult(freeUsed ? PerkResult::Buy : PerkResult::Free, controller, iconOf(perk),
                        price);
    apply(perk);
    LogRunEvent(info(perk).event, {{"type", "coins"}});
}

// ---- what a perk does ----

void RunPerks::apply(Perk perk) {
    switch (perk) {
    case Perk::Magnet:
        frog_.activatePerkMagnet();
        break;
    case Perk::TripleJump:
        // Found before the listener is set, because the listener writes to this label.
        trampolineCounter_ = treeutils::Node::Find<pond::Label>(iconOf(perk), "trampoline_counter");
        frog_.setTrampolineChargesListener([this](int left) { onTrampolineUsed(left); });
        frog_.activatePerkTrampoline();
        // Shows the starting number of charges without relying on the activation to report it.
        onTrampolineUsed(frog_.getTrampolineCharges());
        break;
    case Perk::Clocks:
        clock_.add(kClocksBonusSeconds);
        clock_.show();
        break;
    }
    // The enum value is also the bit, which isTaken() and getMaskText() read back.
    mask_.set(static_cast<std::size_t>(perk));
}

void RunPerks::onTrampolineUsed(int chargesLeft) {
    if (trampolineCounter_) trampolineCounter_->setString(fmt::format("{0}", chargesLeft));
}

// Stacks the icon under those already taken, 60 apart: with two taken, the third sits 120 beyond
// the first. The horizontal offset is kept, and an icon without an "align" component stays where
// it is.
void RunPerks::alignNext(pond::Node* icon) const {
    auto* align = dynamic_cast<ui::Align*>(icon->getComponent("align"));
    if (align == nullptr) return;
    align->setOffset({align->getOffset().x, kFirstIconOffset + kIconSpacing * taken_});
    align->align();
}

// Looked up afresh each time; null when the button is missing or carries no such component.
ui::PerkButtonController* RunPerks::controllerOf(Perk perk) const {
    auto* button = treeutils::Node::Find<ui::Button>(interface_, info(perk).button);
    return button ? dynamic_cast<ui::PerkButtonController*>(
                        button->getComponent(ui::PerkButtonController::kName))
                  : nullptr;
}

pond::Node* RunPerks::iconOf(Perk perk) const {
    return treeutils::Node::Find(interface_, info(perk).icon);
}

// ---- the panel ----

void RunPerks::showPanel() {
    // The prompt stays hidden once the offer has closed.
    if (prompt_) prompt_->setVisible(!closed_);
    panel_->setVisible(true);
    panel_->setScale(0.f);
    panel_->runAction(pond::ScaleTo::create(kPanelGrowSeconds, 1.f));
}

// Leaves closed_ and the buttons alone, so showPanel() can bring the offer back afterwards.
void RunPerks::hideForTutorial() const {
    panel_->setVisible(false);
    if (prompt_) prompt_->setVisible(false);
}

// Once only, at the first tap: from then on the buttons take nothing as they slide away.
void RunPerks::hidePanel() {
    if (closed_) return;
    closed_ = true;
    if (prompt_) prompt_->setVisible(false);
    for (ui::Button* button : buttons_)
        button->setTouchEnabled(false);
    const float height = panel_->getContentSize().height;
    panel_->runAction(pond::Sequence::create(
        pond::EaseIn::create(pond::MoveTo::create(kPanelSeconds, {panel_->getPositionX(), -height}),
                             kPanelEaseRate),
        pond::Hide::create()));
    // The coins panel leaves upwards, by its own height and a little more, while the perks go
    // down.
    const float lift = coinsPanel_->getContentSize().height + kCoinsPanelLift;
    coinsPanel_->runAction(pond::Sequence::create(
        pond::EaseIn::create(pond::MoveBy::create(kPanelSeconds, {0.f, lift}), kPanelEaseRate),
        pond::Hide::create()));
}

// ---- keys ----

std::vector<ui::Button*> RunPerks::getActiveButtons() const {
    // Not a plain getter: it also clears the highlight of disabled buttons, so that a perk which
    // can no longer be chosen does not stay selected.
    std::vector<ui::Button*> active;
    for (ui::Button* button : buttons_) {
        if (button->isEnabled())
            active.push_back(button);
        else
            button->setSelected(false);
    }
    return active;
}

void RunPerks::select(int step) {
    const std::vector<ui::Button*> active = getActiveButtons();
    if (active.empty()) return;
    const auto selected = std::find_if(active.begin(), active.end(),
                                       [](const ui::Button* b) { return b->isSelected(); });
    // With nothing selected, either direction starts at the first button.
    if (selected == active.end()) {
        active.front()->setSelected(true);
        return;
    }
    const int count = static_cast<int>(active.size());
    // Adding count keeps the sum from going negative, as % keeps the sign in C++: with three
    // buttons, stepping back from the first gives (0 - 1 + 3) % 3 = 2, the last.
    const int next = (static_cast<int>(selected - active.begin()) + step + count) % count;
    (*selected)->setSelected(false);
    // Set after the old one is cleared: with a single active button both are the same, and the
    // other order would leave it unselected.
    active[static_cast<std::size_t>(next)]->setSelected(true);
}

void RunPerks::selectNext() {
    select(1);
}

void RunPerks::selectPrev() {
    select(-1);
}

void RunPerks::pressSelected() {
    for (ui::Button* button : getActiveButtons())
        if (button->isSelected()) {
            button->clicked(button);
            return;
        }
}

} // namespace scenes
