#pragma once

#include "ui/PerkBuyDialog.h"

#include <pond/base/Geometry.h>

#include <bitset>
#include <string>
#include <vector>

namespace pond {
class Label;
class Node;
namespace ui {
class Widget;
}
} // namespace pond

namespace ui {
class Button;
class PerkButtonController;
} // namespace ui

namespace game {
class Frog;
}

namespace scenes {

class RunClock;
class RunDialogs;
class RunScore;

// The perk panel before the first tap: its three buttons with their prices, the perk dialog and
// its answer, a hard press that takes a perk at once, what each perk does to the frog or the
// clock, the icons of the perks taken, and choosing a perk with the keys.
class RunPerks {
public:
    static constexpr int kDialogDepth = 2000;
    static constexpr float kPanelGrowSeconds = 0.2f; // the panel growing back in
    // The perks of the panel, in its order (also their bits in the perk mask).
    enum class Perk { Magnet = 0, TripleJump = 1, Clocks = 2 };

    // The panel "perks" and "coins_panel" of `interface` (never null) must be there: see
    // hasPanel(). Prices and buttons are wired at once.
    RunPerks(pond::ui::Widget* interface, game::Frog& frog, RunClock& clock, RunScore& score,
             const RunDialogs& dialogs);

    bool hasPanel() const { return panel_ != nullptr && coinsPanel_ != nullptr; }

    // A click offers a perk in the perk dialog; a hard press takes it at once when the free
    // perk is still there or the balance beyond the reserve covers its price. Neither once the
    // offer is closed.
    void offer(Perk perk);
    void takeAtOnce(Perk perk);
    ui::PerkBuyDialog* showPurchaseDialog(const std::string& header, const std::string& icon,
                                          const std::string& description, int price);
    void processDialogResult(ui::PerkBuyDialog::Result result, ui::PerkButtonController* controller,
                             pond::Node* icon, int price);
    void onTrampolineUsed(int chargesLeft);

    // The panel, with the prompt to run ("tap_to_run", when the interface has one).
    void showPanel();
    void hidePanel(); // the first tap: the offer closes for the run
    void hideForTutorial() const;
    bool isClosed() const { return closed_; }
    void alignNext(pond::Node* icon) const;

    // Keys before the first tap.
    std::vector<ui::Button*> getActiveButtons() const;
    void selectPrev();
    void selectNext();
    void pressSelected();

    int getTaken() const { return taken_; }
    bool isTaken(Perk perk) const { return mask_[static_cast<std::size_t>(perk)]; }
    // The player's one free perk is still there and this run has not taken it.
    bool isFreePerkOffered() const;
    // This run took the free perk: it is spent when the run starts, not before.
    bool tookFreePerk() const { return tookFreePerk_; }
    // "101": one digit a perk in panel order, 1 for taken (for the run's start event).
    std::string getMaskText() const;

private:
    void connectButtons();
    void startHintPulse() const;
    void onDialogFinished(Perk perk, ui::PerkBuyDialog::Result result, int price);
    void apply(Perk perk);
    void select(int step);
    ui::PerkButtonController* controllerOf(Perk perk) const;
    pond::Node* iconOf(Perk perk) const;

    pond::ui::Widget* interface_;
    game::Frog& frog_;
    RunClock& clock_;
    RunScore& score_;
    const RunDialogs& dialogs_;
    pond::Node* panel_ = nullptr;
    pond::Node* coinsPanel_ = nullptr;
    pond::Node* prompt_ = nullptr;
    pond::Label* trampolineCounter_ = nullptr;
    std::vector<ui::Button*> buttons_;
    int taken_ = 0;
    bool videoUsed_ = false;
    bool tookFreePerk_ = false;
    bool closed_ = false;
    std::bitset<3> mask_; // magnet, triple jump, clocks
};

} // namespace scenes
