// Perks before the first tap: the panel of three perk buttons, the perk dialog and its answer,
// a hard press that takes a perk at once, what each perk does, and choosing with the keys.
#include "scenes/LumbrackController.h"

#include "base/TreeUtils.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "scenes/RunScene.h"
#include "supersonic/MediationAgent.h"
#include "ui/Button.h"
#include "ui/Layouts.h"
#include "ui/PerkButtonController.h"
#include "ui/Pop.h"
#include "ui/PriceTag.h"
#include "ui/ScreenFit.h"

#include <pond/actions/Actions.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>

#include <fmt/format.h>

#include <algorithm>

namespace scenes {

namespace {

using Perk = LumbrackController::Perk;
using PerkResult = ui::PerkBuyDialog::Result;

// The strings fall into groups: button and icon name nodes in the interface document, priceKey is
// looked up in GameplayConfig, header and description go through l10n::tr, and rewardType and
// event are passed on to the dialog and the run's event log.
struct PerkInfo {
    const char* button;
    const char* icon;
    const char* priceKey;
    const char* header;
    const char* description;
    const char* picture;
    const char* rewardType;
    const char* event;
};

// In panel order, which is also the order of the perk mask's bits.
constexpr PerkInfo kPerks[] = {
    {"perk_magnet", "perk_icon_magnet", "perkMagnetPrice", "perk_magnet_header",
     "perk_magnet_description", "perk_magnet.png", "magnet", "perk_purchased_magnet"},
    {"perk_triplejump", "perk_icon_trampoline", "perkTrampolinePrice", "perk_trampoline_header",
     "perk_trampoline_description", "perk_triplejump.png", "trampoline",
     "perk_purchased_triplejump"},
    {"perk_clocks", "perk_icon_clocks", "perkClocksPrice", "perk_timer_header",
     "perk_timer_description", "perk_clocks.png", "timer", "perk_purchased_clocks"},
};

// The enumerator's value is the index, so Perk must number from 0 in the order of kPerks: a new
// perk needs its row at the matching place.
const PerkInfo& info(Perk perk) {
    return kPerks[static_cast<int>(perk)];
}

constexpr float kClocksBonusSeconds = 5.f;
constexpr float kIconX = 35.f;
constexpr float kIconSeconds = 0.2f;
constexpr float kFirstIconOffset = ui::kRunBandDepth; // the icons line up below the band
constexpr float kIconSpacing = 60.f;
// Shared by both moves in hidePerksPanel, so the perk panel and the coins panel leave together.
constexpr float kPanelSeconds = 0.5f;
constexpr float kPanelEaseRate = 2.f;
constexpr float kCoinsPanelLift = 26.f;

} // namespace

// Meant to run once per interface: a second call would add the buttons to perkButtons_ again and
// attach their handlers twice, so that one click would open two dialogs.
void LumbrackController::connectPerkButtons() {
    for (const PerkInfo& perk : kPerks) {
        auto* button = treeutils::Node::Find<ui::Button>(interface_, perk.button);
        // A perk whose button is absent is left out of perkButtons_, so the keys step past it.
        if (button == nullptr) continue;
        perkButtons_.push_back(button);
        ui::ShowPrice(treeutils::Node::Find<pond::Label>(button, "price"), nullptr,
                      game::GameplayConfig::Get<int>(perk.priceKey));
    }
    const auto connect = [this](const char* name, Perk perk) {
        auto* button = treeutils::Node::Find<ui::Button>(interface_, name);
        if (button == nullptr) return;
        // The perk is captured by value because the handler outlives this function.
        button->clicked += [this, perk](ui::Button*) { offerPerk(perk); };
        button->forcedClicked += [this, perk](ui::Button*) { takePerkAtOnce(perk); };
    };
    connect(info(Perk::Magnet).button, Perk::Magnet);
    connect(info(Perk::TripleJump).button, Perk::TripleJump);
    connect(info(Perk::Clocks).button, Perk::Clocks);
}

// ---- the dialog ----

void LumbrackController::offerPerk(Perk perk) {
    const PerkInfo& perkInfo = info(perk);
    // Read once and carried into the callback, so the price the dialog shows is the price reserved
    // when the player accepts.
    const int price = game::GameplayConfig::Get<int>(perkInfo.priceKey);
    ui::PerkBuyDialog* dialog = showPerkPurchaseDialog(l10n::tr(perkInfo.header), perkInfo.picture,
                                                       l10n::tr(perkInfo.description), price);
    // On failure the screen has not been faded yet, so there is nothing to undo.
    if (dialog == nullptr) return;
    dialog->setAdRewardType(perkInfo.rewardType);
    dialog->setResultCallback([this, perk, price](ui::PerkBuyDialog*, PerkResult result) {
        onPerkDialogFinished(perk, result, price);
    });
}

ui::PerkBuyDialog* LumbrackController::showPerkPurchaseDialog(const std::string& header,
                                                              const std::string& icon,
                                                              const std::string& description,
                                                              int price) {
    // processPerkDialogResult sets videoUsed_ when a video pays for a perk; from then on the video
    // is not offered here, whatever the agent has ready.
    const bool videoPossible =
        !videoUsed_ && supersonic::MediationAgent::getInstance().canOfferRewardedVideo();
    const bool freeUsed =
        game::Profile::instance().getValue<bool>(game::Profile::FreePerkUsedKey, false);
    using Type = ui::PerkBuyDialog::Type;
    // An unused free perk comes before the video. With the free perk unused the type is Free even
    // if a video is ready; once it is used, a ready video gives Ads, and a spent or unavailable
    // one gives NoAds.
    const Type type = !freeUsed ? Type::Free : (videoPossible ? Type::Ads : Type::NoAds);
    ui::PerkBuyDialog* dialog = ui::PerkBuyDialog::create();
    if (dialog == nullptr) return nullptr;
    // Done only once the dialog exists, because the matching fadeIn comes from the dialog's
    // answer.
    fadeOut();
    dialog->setHeader(header);
    dialog->setDescription(description);
    dialog->setPrice(price);
    dialog->setIcon(icon);
    dialog->setType(type);
    // The same sum takePerkAtOnce subtracts from the balance: coins promised to earlier perks
    // cannot be spent twice.
    dialog->setReservedCoins(reservedFrogbucks_);
    dialog->show(interface_, kPerkDialogDepth);
    return dialog;
}

// Every answer brings the screen back, and Close stops after the controller is told. For the
// others the bookkeeping comes first and the perk's effect second, the same order as in
// takePerkAtOnce.
void LumbrackController::onPerkDialogFinished(Perk perk, PerkResult result, int price) {
    fadeIn();
    processPerkDialogResult(result, perkController(perk), perkIcon(perk), price);
    if (result == PerkResult::Close) return;
    applyPerk(perk);
    LogRunEvent(info(perk).event, {{"type", result == PerkResult::WatchAds ? "ad" : "coins"}});
}

// The bookkeeping shared by the dialog and the hard press. The controller and the icon may each be
// null; the perk is then still counted and settled, only without that part of the display.
void LumbrackController::processPerkDialogResult(PerkResult result,
                                                 ui::PerkButtonController* controller,
                                                 pond::Node* icon, int price) {
    if (result == PerkResult::Close) {
        if (controller) controller->cancel();
        return;
    }
    if (controller) controller->bought();
    if (icon) {
        // Must come before ++perksTaken_, since the count so far is the icon's slot, and before
        // the move below, which reads the icon's height after the alignment.
        alignNextPerk(icon);
        // ToggleVisibility flips the current state, so the icon appears only if it was hidden
        // until now.
        icon->runAction(pond::Spawn::create(
            pond::ToggleVisibility::create(),
            pond::EaseOut::create(
                pond::MoveTo::create(kIconSeconds, {kIconX, icon->getPositionY()}), 2.f)));
    }
    ++perksTaken_;
    // The hint to take a power-up has been followed.
    if (pond::Node* hint = treeutils::Node::Find(interface_, "perk_buy_hint");
        hint && hint->isVisible())
        ui::PopOut(hint);
    // Each way of paying leaves its own mark: the free perk in the profile, a purchase in the
    // reserved coins, a video in videoUsed_.
    switch (result) {
    case PerkResult::Free:
        game::Profile::instance().setValue<bool>(game::Profile::FreePerkUsedKey, true);
        break;
    case PerkResult::Buy:
        reserveCoins(price);
        break;
    case PerkResult::WatchAds:
        videoUsed_ = true;
        break;
    // Close has already returned at the top; the case only completes the switch.
    case PerkResult::Close:
        break;
    }
}

// ---- a hard press ----

void LumbrackController::takePerkAtOnce(Perk perk) {
    const game::Profile& profile = game::Profile::instance();
    const bool freeUsed = profile.getValue<bool>(game::Profile::FreePerkUsedKey, false);
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    const int price = game::GameplayConfig::Get<int>(info(perk).priceKey);
    ui::PerkButtonController* controller = perkController(perk);
    // Once only, as a click: a taken perk is not taken again by pressing harder.
    if (controller && controller->isBought()) return;
    // The free perk skips the balance check. The subtraction is done in long long so that it
    // cannot overflow an int.
    if (freeUsed && static_cast<long long>(balance) - reservedFrogbucks_ <= price) return;
    // A hard press settles as Free or Buy only; it never spends the video.
    processPerkDialogResult(freeUsed ? PerkResult::Buy : PerkResult::Free, controller,
                            perkIcon(perk), price);
    applyPerk(perk);
    LogRunEvent(info(perk).event, {{"type", "coins"}});
}

// ---- what a perk does ----

void LumbrackController::applyPerk(Perk perk) {
    switch (perk) {
    case Perk::Magnet:
        frog_->activatePerkMagnet();
        break;
    case Perk::TripleJump:
        trampolineCounterLabel_ =
            treeutils::Node::Find<pond::Label>(perkIcon(perk), "trampoline_counter");
        // The listener is set before activation so that a change of charges during it is not
        // missed; the call after activation then writes the starting count.
        frog_->setTrampolineChargesListener([this](int left) { onPerkTrampolineUsed(left); });
        frog_->activatePerkTrampoline();
        onPerkTrampolineUsed(frog_->getTrampolineCharges());
        break;
    case Perk::Clocks:
        // With 20 seconds left the timer becomes 25, and updateTimer gets the new value at once.
        timer_ += kClocksBonusSeconds;
        updateTimer(timer_);
        break;
    }
    // The bit number is the enumerator's value, so reordering Perk changes what a stored or
    // compared mask means.
    perkMask_.set(static_cast<std::size_t>(perk));
}

void LumbrackController::onPerkTrampolineUsed(int chargesLeft) {
    if (trampolineCounterLabel_)
        trampolineCounterLabel_->setString(fmt::format("{0}", chargesLeft));
}

void LumbrackController::alignNextPerk(pond::Node* icon) const {
    auto* align = dynamic_cast<ui::Align*>(icon->getComponent("align"));
    if (align == nullptr) return;
    // Only the vertical offset changes. The first perk taken gets kFirstIconOffset, the second 60
    // more and the third 120 more, in order of taking and not of the panel.
    align->setOffset({align->getOffset().x, kFirstIconOffset + kIconSpacing * perksTaken_});
    align->align();
}

// Null when the button is missing or carries no such component; callers have to check.
ui::PerkButtonController* LumbrackController::perkController(Perk perk) const {
    auto* button = treeutils::Node::Find<ui::Button>(interface_, info(perk).button);
    return button ? dynamic_cast<ui::PerkButtonController*>(
                        button->getComponent(ui::PerkButtonController::kName))
                  : nullptr;
}

pond::Node* LumbrackController::perkIcon(Perk perk) const {
    return treeutils::Node::Find(interface_, info(perk).icon);
}

// ---- the panel ----

void LumbrackController::showPerksPanel() {
    perkPanel_->setVisible(true);
    // Set to zero before the action starts, so the panel grows from nothing instead of flashing at
    // full size.
    perkPanel_->setScale(0.f);
    perkPanel_->runAction(pond::ScaleTo::create(kPerkPanelSeconds, 1.f));
}

// The perk panel moves to a fixed height, but the coins panel moves by an amount: a panel 100 high
// rises 126. A second call would therefore lift the coins panel again. Hide comes last in both
// sequences so that the slide is seen.
void LumbrackController::hidePerksPanel() {
    const float height = perkPanel_->getContentSize().height;
    perkPanel_->runAction(pond::Sequence::create(
        pond::EaseIn::create(
            pond::MoveTo::create(kPanelSeconds, {perkPanel_->getPositionX(), -height}),
            kPanelEaseRate),
        pond::Hide::create()));
    const float lift = coinsPanel_->getContentSize().height + kCoinsPanelLift;
    coinsPanel_->runAction(pond::Sequence::create(
        pond::EaseIn::create(pond::MoveBy::create(kPanelSeconds, {0.f, lift}), kPanelEaseRate),
        pond::Hide::create()));
}

// ---- keys ----

std::vector<ui::Button*> LumbrackController::getActivePerkButtons() const {
    // Besides collecting, this clears the selection of disabled buttons, so a button that was
    // disabled while selected cannot keep the highlight or be pressed by key.
    std::vector<ui::Button*> active;
    for (ui::Button* button : perkButtons_) {
        if (button->isEnabled())
            active.push_back(button);
        else
            button->setSelected(false);
    }
    return active;
}

void LumbrackController::selectPerk(int step) {
    const std::vector<ui::Button*> active = getActivePerkButtons();
    if (active.empty()) return;
    const auto selected = std::find_if(active.begin(), active.end(),
                                       [](const ui::Button* b) { return b->isSelected(); });
    // With nothing selected, a step in either direction lands on the first active button.
    if (selected == active.end()) {
        active.front()->setSelected(true);
        return;
    }
    const int count = static_cast<int>(active.size());
    // Adding count keeps the left side of % from going negative: with three active buttons,
    // stepping back from index 0 gives (0 - 1 + 3) % 3 = 2. This holds for the steps of 1 and -1
    // used here.
    const int next = (static_cast<int>(selected - active.begin()) + step + count) % count;
    (*selected)->setSelected(false);
    // Comes after the deselection because with a single active button both calls reach the same
    // one, and it must end up selected.
    active[static_cast<std::size_t>(next)]->setSelected(true);
}

void LumbrackController::selectNextPerk() {
    selectPerk(1);
}

void LumbrackController::selectPrevPerk() {
    selectPerk(-1);
}

void LumbrackController::pressSelectedPerk() {
    for (ui::Button* button : getActivePerkButtons())
        if (button->isSelected()) {
            // Raises the same event as a tap, so the perk's dialog opens. The loop ends here, so
            // one key press opens at most one dialog.
            button->clicked(button);
            return;
        }
}

} // namespace scenes
