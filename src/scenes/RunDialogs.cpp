/*
 * Builds the screens that open over a run, darkens the interface behind them with one shared
 * layer, and passes choices back through callbacks. The pause, revive and results dialogs answer
 * through the functions given at construction; when create() yields null, the answer is given on
 * the spot so the run is not left waiting. The tutorial and the tuning screen take their own
 * callbacks and return false instead. After a pause, revive or results dialog nothing here lifts
 * the darkening: that takes a call of fadeIn().
 */
#include "scenes/RunDialogs.h"

#include "base/TreeUtils.h"
#include "scenes/GameplaySettingsController.h"
#include "scenes/RunScene.h"
#include "ui/Tutorial.h"

#include <pond/actions/IntervalActions.h>
#include <pond/base/Log.h>
#include <pond/scene/Scene.h>
#include <pond/ui/Widget.h>

#include <fmt/format.h>

#include <cstdint>

namespace scenes {

namespace {

// Opacity runs from 0 to 255, so 96 leaves the black layer about 38 percent opaque.
constexpr std::uint8_t kFadedOpacity = 96;
constexpr float kFadeSeconds = 0.2f;

} // namespace

RunDialogs::RunDialogs(pond::ui::Widget* interface, Answers answers)
    : interface_(interface), fadeOverlay_(pond::LayerColor::create({0, 0, 0, 0})),
      answers_(std::move(answers)) {
    // The size is read once, here. The layer then stays in the interface, showing nothing at
    // opacity 0, and the fades change just that opacity.
    fadeOverlay_->setContentSize(interface_->getContentSize());
    interface_->addChild(fadeOverlay_);
}

void RunDialogs::fadeOut() const {
    fadeOverlay_->runAction(pond::FadeTo::create(kFadeSeconds, kFadedOpacity));
}

void RunDialogs::fadeIn() const {
    fadeOverlay_->runAction(pond::FadeTo::create(kFadeSeconds, 0));
}

void RunDialogs::showPause() const {
    fadeOut();
    ui::PauseDialog* dialog = ui::PauseDialog::create();
    if (dialog == nullptr) { // a run that cannot show its pause goes on rather than stand still
        pond::logWarning("the pause dialog could not be built; the run goes on");
        answers_.pause(ui::PauseDialog::Result::Close);
        return;
    }
    // The callback holds its own copy of the answer rather than this object, so it does not need
    // RunDialogs to be there when the player chooses.
    dialog->setResultCallback(
        [answer = answers_.pause](ui::PauseDialog*, ui::PauseDialog::Result choice) {
            answer(choice);
        });
    dialog->show(interface_, kPauseDialogDepth);
}

void RunDialogs::showRevive() const {
    ui::ReviveDialog* dialog = ui::ReviveDialog::create();
    if (dialog == nullptr) { // no offer without its dialog: it counts as declined
        pond::logWarning("the revive dialog could not be built; the run goes to its results");
        answers_.revive(ui::ReviveDialog::Result::Close);
        return;
    }
    // Dimmed after the null check, so an offer that could not open leaves the interface as it was.
    fadeOut();
    dialog->setResultListener(
        [answer = answers_.revive](ui::ReviveDialog*, ui::ReviveDialog::Result choice) {
            answer(choice);
        });
    dialog->show(interface_, kDialogDepth);
}

void RunDialogs::showResults(const RunResults& results) const {
    ui::ResultsDialog* dialog = ui::ResultsDialog::create();
    fadeOut();
    // The results show the run's counters in their rows; the run's own would peek out at the
    // panel's corners.
    for (const char* counter : {"distance_panel", "frogs_panel", "collected_panel"})
        if (pond::Node* panel = treeutils::Node::Find(interface_, counter))
            panel->setVisible(false);
    // Sent before the null check, so the event is logged even without a dialog. It carries the
    // number of coins picked up, while the dialog shows what they were worth.
    LogRunEvent(results.revived ? "ride_result_with_revive" : "ride_result_no_revive",
                {{"coins_collected", fmt::format("{0}", results.coins)},
                 {"distance", fmt::format("{0}", results.meters)}});
    if (dialog == nullptr) { // a run whose results cannot be shown still ends at home
        pond::logWarning("the results dialog could not be built; the run goes home");
        answers_.results(ui::ResultsDialog::Result::Home);
        return;
    }
    dialog->setDistance(results.meters);
    dialog->setFrogs(results.frogs);
    dialog->setCoins(results.coinsWorth);
    dialog->setProgress(results.experience, results.balanceAfterCoins);
    dialog->setNewBestScore(results.newBestScore);
    dialog->setSkipOutOfTimeBanner(results.skipOutOfTimeBanner);
    dialog->setResultCallback(
        [answer = answers_.results](ui::ResultsDialog*, ui::ResultsDialog::Result choice) {
            answer(choice);
        });
    dialog->show(interface_, kDialogDepth);
}

bool RunDialogs::showTutorial(const std::function<void()>& opening,
                              std::function<void()> finished) const {
    ui::Tutorial* tutorial = ui::Tutorial::create();
    if (tutorial == nullptr) {
        pond::logWarning("the tutorial could not be built; the run starts without it");
        return false;
    }
    opening();
    fadeOut();
    // Captures this for fadeIn(), so RunDialogs must outlive the tutorial. The caller's callback
    // runs first, the brightening after it.
    tutorial->setFinishedCallback([this, finished = std::move(finished)](ui::Tutorial*) {
        finished();
        fadeIn();
    });
    interface_->addChild(tutorial->getOwner(), ui::Tutorial::kDepth);
    return true;
}

bool RunDialogs::showTuningScreen(const std::function<void()>& opening,
                                  std::function<void()> finished) const {
    GameplaySettingsController* screen = GameplaySettingsController::create();
    if (screen == nullptr) {
        pond::logWarning("the tuning screen could not be built");
        return false;
    }
    // Reached once the screen exists, so a false return means that neither callback has run or
    // will run.
    opening();
    screen->setFinishedCallback([finished = std::move(finished)](GameplaySettingsController* done) {
        if (done && done->getOwner()) done->getOwner()->removeFromParent();
        finished();
    });
    interface_->addChild(screen->getOwner(), kTuningScreenDepth);
    return true;
}

} // namespace scenes
