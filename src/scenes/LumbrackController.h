#pragma once

#include "game/DailyRun.h"
#include "game/RunKind.h"
#include "scenes/Course.h"
#include "scenes/RunCamera.h"
#include "scenes/RunClock.h"
#include "scenes/RunDialogs.h"
#include "scenes/RunPerks.h"
#include "scenes/RunScore.h"

#include <pond/base/Geometry.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>
#include <pond/ui/Widget.h>

#include <memory>
#include <string>
#include <vector>

namespace pond {
class EventListener;
class Label;
class Scene;
} // namespace pond

namespace game {
class Frog;
class Physics;
} // namespace game

namespace scenes {

class CourseBackdrop;

// One run, the wiring of its parts: it builds the run's scene (scrolling background, world,
// frog, interface) and hands the course, the clock, the score, the perk panel and the dialogs
// their nodes; every frame it steps the world, moves the camera and counts down; it turns taps
// and keys into starts and jumps, puts the frog back after falls and crates, pauses, and at the
// end of time settles the score and moves on to the revive offer or the results.
class LumbrackController : public pond::Component {
    friend pond::Creator;

public:
    static constexpr float kMaxStep = 0.1f; // longer frames are simulated as this
    static constexpr const char* kDocument = "game_ui.json";
    // The custom event that asks a running run for its tuning screen (a developer's key).
    static constexpr const char* kTuningScreenEvent = "tuning_screen";
    static constexpr float kFallbackGroundHeight =
        300.f; // where a frog with no ground left comes down
    using Perk = RunPerks::Perk;

    // A controller attached to a new scene of its own; null when that fails. Hand
    // getScene() to the director.
    static LumbrackController* create(const game::RunKind& kind = {});
    pond::Scene* getScene() const;

    void onEnter() override; // set-up
    void onExit() override;  // clean-up
    void update(float dt) override;

    // Input: a tap starts the frog or jumps; keys before the first tap choose perks.
    void tryToJump();
    void onKeyPressed(pond::KeyCode key, pond::Event* event);
    void onKeyReleased(pond::KeyCode key, pond::Event* event);
    // Going to the background pauses a run under way.
    void systemPause(pond::EventCustom* event);
    // Freezes and unfreezes the world.
    void gamePause();
    void gameResume();

    // A crate stops the frog for 0.75 s, then it comes down where it stood.
    void onCrateHit();
    // Puts the frog back after a fall, where a standing restart can go on.
    void resetPlayerToSafePosition();
    // The ground piece whose end lies nearest behind `x`; the last one when none does.
    pond::Node* findNearestIsland(float x) const;

    // The parts of the run.
    Course& course() const { return *course_; }
    RunClock& clock() const { return *clock_; }
    RunScore& score() const { return *score_; }
    RunPerks& perks() const { return *perks_; }
    const RunDialogs& dialogs() const { return *dialogs_; }

    // State, for the dialogs of a run and for checks.
    game::Frog* getFrog() const { return frog_; }
    pond::Node* getGameLayer() const { return gameLayer_; }
    pond::ui::Widget* getInterface() const { return interface_; }
    float getCameraX() const { return camera_.x; }
    float getWorldScale() const { return worldScale_; }
    int getRevives() const { return revives_; }
    bool isPaused() const { return paused_; }
    bool isStarted() const { return started_; }
    bool isMoving() const { return moving_; }
    bool isRunOver() const { return runOver_; }
    bool isInputBlocked() const { return inputBlocked_; }

protected:
    LumbrackController();
    ~LumbrackController() override;
    bool init() override;

private:
    // Set-up, in its order.
    void reserveParticles() const;
    void listenToKeysAndEvents(pond::Scene* scene);
    void buildWorldNode(pond::Scene* scene);
    void placeCamera(pond::Scene* scene);
    void buildBackground(pond::Scene* scene);
    bool buildInterface(pond::Scene* scene);
    bool buildParts();
    void connectPauseButton();
    void loadSkin();
    void buildFrog(const pond::Size& sceneSize);
    void offerTutorial();
    void hideRecording() const;

    // The frame.
    float updateCameraPosition(float dt);
    void checkFall();
    void countDown(float dt);
    void resetPlayer(const pond::Vec2& position);
    void endOfTime();
    void startRun();
    void togglePause();
    bool showTutorial();
    void showTuningScreen();

    // The dialogs' answers.
    void onPauseDialogFinished(ui::PauseDialog::Result choice);
    void onReviveDialogFinished(ui::ReviveDialog::Result choice);
    void onResultsDialogFinished(ui::ResultsDialog::Result choice);
    RunResults results(bool skipOutOfTimeBanner) const;
    void replaceWithMainMenu() const;
    void replaceWithNewRun() const;

    std::unique_ptr<game::Physics> physics_;
    RunCamera camera_;
    float worldScale_ = 1.f; // the camera's zoom on this screen (WorldFraming.h)
    CourseBackdrop* background_ = nullptr;
    pond::Node* worldNode_ = nullptr;
    pond::Node* gameLayer_ = nullptr;
    pond::ui::Widget* interface_ = nullptr;
    pond::Label* distanceLabel_ = nullptr;
    std::unique_ptr<Course> course_;
    std::unique_ptr<RunClock> clock_;
    std::unique_ptr<RunScore> score_;
    std::unique_ptr<RunDialogs> dialogs_;
    std::unique_ptr<RunPerks> perks_;
    game::RunKind kind_;
    std::unique_ptr<game::DailyRun> daily_; // on a day's course
    game::Frog* frog_ = nullptr;
    std::vector<pond::RefPtr<pond::EventListener>> customListeners_;
    std::string skinAtlas_;
    RunOutcome lastEnd_; // the last end of time, whose best score the results celebrate
    int revives_ = 0;
    bool paused_ = false;
    bool inputBlocked_ = false;
    bool runOver_ = false;
    bool moving_ = false;
    bool started_ = false;
    bool restartedBefore_ = false;
    bool startOnLanding_ = false; // the first tap came while the frog was still coming down
    int profileToken_ = 0;
    bool setUp_ = false;
};

} // namespace scenes
