#pragma once

#include "game/ExperienceHelper.h"
#include "ui/PauseDialog.h"
#include "ui/ResultsDialog.h"
#include "ui/ReviveDialog.h"

#include <functional>
#include <vector>

namespace pond {
class LayerColor;
namespace ui {
class Widget;
}
} // namespace pond

namespace scenes {

class GameplaySettingsController;

// What the results of a run show.
struct RunResults {
    int meters = 0;
    int frogs = 0;
    int coins = 0;      // picked up in the whole run
    int coinsWorth = 0; // what they paid in
    // The progress the run's score made, kept already: the bar's stretches and the balance the
    // coins were paid into, before any rank's reward.
    std::vector<game::ExperienceProgress> experience;
    int balanceAfterCoins = 0;
    bool newBestScore = false;
    bool revived = false;
    bool skipOutOfTimeBanner = false; // the time-up banner was seen at the revive offer
};

// The run's dialog flow: the pause, revive and results dialogs, the tutorial and the tuning
// screen over the run, and the dimming of the interface behind them. Each reports its answer
// to the run, which acts on it.
class RunDialogs {
public:
    static constexpr int kDialogDepth = 1000;
    static constexpr int kPauseDialogDepth = 2000;
    static constexpr int kTuningScreenDepth = 3000; // above every dialog of the run

    struct Answers {
        std::function<void(ui::PauseDialog::Result)> pause;
        std::function<void(ui::ReviveDialog::Result)> revive;
        std::function<void(ui::ResultsDialog::Result)> results;
    };

    // Dialogs open on `interface` (never null), dimmed by a layer of its size added to it.
    RunDialogs(pond::ui::Widget* interface, Answers answers);

    // The interface dims behind a dialog, or comes back, over 0.2 s.
    void fadeOut() const;
    void fadeIn() const;

    // Each answers through Answers; a dialog that cannot be built answers as its closing does.
    void showPause() const;
    void showRevive() const;
    void showResults(const RunResults& results) const;
    // The tutorial over the dimmed interface: `opening` runs once it is built, `finished` when
    // it has gone. False when it cannot be built.
    bool showTutorial(const std::function<void()>& opening, std::function<void()> finished) const;
    // The tuning screen: `opening` runs once it is built, `finished` once it has been taken
    // away. False when it cannot be built.
    bool showTuningScreen(const std::function<void()>& opening,
                          std::function<void()> finished) const;

private:
    pond::ui::Widget* interface_;
    pond::LayerColor* fadeOverlay_;
    Answers answers_;
};

} // namespace scenes
