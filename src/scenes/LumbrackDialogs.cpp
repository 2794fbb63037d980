// Where a run meets the screens and services around it: its dialogs, the perk panel, the
// tutorial, screen recording, analytics and highscores. Each joins the run in one function.
#include "scenes/LumbrackController.h"

#include "base/TreeUtils.h"
#include "flurry/FlurryAgent.h"
#include "game/AchievementsManager.h"
#include "game/ExperienceHelper.h"
#include "game/Frog.h"
#include "scenes/GameplaySettingsController.h"
#include "scenes/RunScene.h"
#include "ui/Button.h"
#include "ui/Tutorial.h"

#include <pond/actions/Actions.h>
#include <pond/base/Log.h>
#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>

#include <fmt/format.h>

namespace scenes {

// Null when the controller cannot be created, so a caller checks the result before handing it to
// the director.
pond::Scene* CreateRunScene() {
    LumbrackController* run = LumbrackController::create();
    return run ? run->getScene() : nullptr;
}

// The order matters: getRank() is asked only after load(), so the atlas is picked from freshly
// loaded data.
std::string GetSkinAtlasForCurrentRank() {
    game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    helper.load(); // every run reads the tuning and the profile afresh
    return game::ExperienceHelper::GetSkinResourceId(helper.getRank());
}

void LogRunEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    flurry::FlurryAgent::logEvent(name, parameters);
}

void ReportHighscore(const std::string& name, int value) {
    game::AchievementsManager::instance().reportHighscore(name, value);
}

// A fixed answer: with false here, connectRecording() hides the recording button whenever the
// interface has one.
bool IsScreenRecordingAvailable() {
    return false;
}

// Adds a handler that drops the button argument, for actions that don't need it. The action is
// moved into the handler and lives with it, so whatever it captures by pointer must still exist
// when the button is released.
void WhenReleased(ui::Button* button, std::function<void()> action) {
    button->touchEnded += [action = std::move(action)](ui::Button*) { action(); };
}

// ---- dialogs ----

void LumbrackController::showPauseDialog() {
    // Dimming comes first, so the failure branch below runs with the screen already dimmed. It
    // ends in the same handler as a real answer, which therefore has to accept a null dialog.
    fadeOut();
    ui::PauseDialog* dialog = ui::PauseDialog::create();
    if (dialog == nullptr) { // a run that cannot show its pause goes on rather than stand still
        pond::logWarning("the pause dialog could not be built; the run goes on");
        onPauseDialogFinished(nullptr, PauseChoice::Close);
        return;
    }
    dialog->setResultCallback([this](ui::PauseDialog* closing, PauseChoice choice) {
        onPauseDialogFinished(closing, choice);
    });
    dialog->show(interface_, kPauseDialogDepth);
}

// newBestScore is only carried through to the answer handler, which gets the value from the moment
// of the offer. Unlike the pause dialog, dimming waits until the dialog exists, so the failure
// path has not called fadeOut().
void LumbrackController::showReviveDialog(bool newBestScore) {
    ui::ReviveDialog* dialog = ui::ReviveDialog::create();
    if (dialog == nullptr) { // no offer without its dialog: it counts as declined
        pond::logWarning("the revive dialog could not be built; the run goes to its results");
        onReviveDialogFinished(ReviveChoice::Close, newBestScore);
        return;
    }
    fadeOut();
    dialog->setResultListener([this, newBestScore](ui::ReviveDialog*, ReviveChoice choice) {
        onReviveDialogFinished(choice, newBestScore);
    });
    dialog->show(interface_, kDialogDepth);
}

void LumbrackController::showResultsDialog(bool skipOutOfTimeBanner, bool newBestScore) {
    const int meters = PointsToDistance(frog_->getPositionX());
    ui::ResultsDialog* dialog = ui::ResultsDialog::create();
    fadeOut();
    // The results show the run's counters in their rows; the run's own would peek out at the
    // panel's corners.
    for (const char* counter : {"distance_panel", "frogs_panel", "collected_panel"})
        if (pond::Node* panel = treeutils::Node::Find(interface_, counter))
            panel->setVisible(false);
    LogRunEvent(revives_ > 0 ? "ride_result_with_revive" : "ride_result_no_revive",
                {{"coins_collected", fmt::format("{0}", frogbucksCollected_)},
                 {"distance", fmt::format("{0}", meters)}});
    if (dialog == nullptr) { // a run whose results cannot be shown still ends at home
        pond::logWarning("the results dialog could not be built; the run goes home");
        onResultsDialogFinished(ResultsChoice::Home);
        return;
    }
    dialog->setDistance(meters);
    dialog->setFrogs(frogsRescued_);
    dialog->setCoins(2 * frogbucksCollected_);
    dialog->setNewBestScore(newBestScore);
    dialog->setSkipOutOfTimeBanner(skipOutOfTimeBanner);
    dialog->setResultCallback(
        [this](ui::ResultsDialog*, ResultsChoice choice) { onResultsDialogFinished(choice); });
    dialog->show(interface_, kDialogDepth);
}

bool LumbrackController::showTutorial() {
    // Created before anything is paused or hidden, so a failure leaves the run untouched and the
    // caller just gets false.
    ui::Tutorial* tutorial = ui::Tutorial::create();
    if (tutorial == nullptr) {
        pond::logWarning("the tutorial could not be built; the run starts without it");
        return false;
    }
    gamePause();
    fadeOut();
    perkPanel_->setVisible(false);
    // Undoes the three steps above: panel back, run resumed, dimming removed. A new step added on
    // one side needs its counterpart on the other.
    tutorial->setFinishedCallback([this](ui::Tutorial*) {
        showPerksPanel();
        gameResume();
        fadeIn();
    });
    interface_->addChild(tutorial->getOwner(), ui::Tutorial::kDepth);
    return true;
}

// ---- tuning screen ----

// A development screen: it opens only over a run that is not already paused or over.
void LumbrackController::showGameplaySettings() {
    // Closing this screen always calls gameResume(), so opening it over a paused run would end
    // that pause too.
    if (paused_ || runOver_) return;
    GameplaySettingsController* screen = GameplaySettingsController::create();
    if (screen == nullptr) {
        pond::logWarning("the tuning screen could not be built");
        return;
    }
    gamePause();
    screen->setFinishedCallback(
        [this](GameplaySettingsController* done) { onGameplayDialogFinished(done); });
    interface_->addChild(screen->getOwner(), kTuningScreenDepth);
}

void LumbrackController::onGameplayDialogFinished(GameplaySettingsController* screen) {
    // The screen is not used after this line, because removing its owner may release both. The run
    // resumes even when there is no screen or owner to remove.
    if (screen && screen->getOwner()) screen->getOwner()->removeFromParent();
    gameResume();
}

// ---- screen recording ----

void LumbrackController::connectRecording() {
    // The button is optional: the pointer stays null when the layout has none, and the recording
    // handlers test it before each use.
    recordingButton_ = treeutils::Node::Find<ui::Button>(getOwner(), "recording");
    if (recordingButton_ && !IsScreenRecordingAvailable()) recordingButton_->setVisible(false);
}

void LumbrackController::disconnectRecording() {
    recordingButton_ = nullptr;
}

void LumbrackController::onRecordStarted() {
    if (recordingButton_)
        recordingButton_->loadTextures("button_recordOn_normal.png", "button_recordOn_press.png",
                                       "");
    // Outside the check above, so a recording is logged with or without a button to repaint.
    LogRunEvent("video_recorded", {});
}

void LumbrackController::onRecordFinished() {
    if (recordingButton_)
        recordingButton_->loadTextures("button_record_normal.png", "button_record_press.png", "");
}

} // namespace scenes
