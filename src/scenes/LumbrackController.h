#pragma once

#include "scenes/Course.h"
#include "scenes/RunCamera.h"
#include "ui/PauseDialog.h"
#include "ui/PerkBuyDialog.h"
#include "ui/ResultsDialog.h"
#include "ui/ReviveDialog.h"

#include <pond/base/Geometry.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>
#include <pond/ui/Widget.h>

#include <bitset>
#include <memory>
#include <string>
#include <vector>

namespace pond {
class EventListener;
class Label;
class LayerColor;
class Scene;
class Sprite;
class TileMapInfo;
} // namespace pond

namespace ui {
class Button;
class PerkButtonController;
} // namespace ui

namespace game {
class Collider;
class Frog;
class Physics;
} // namespace game

namespace scenes {

class CourseBackdrop;
class GameplaySettingsController;

// One run: builds the run's scene (scrolling background, world, frog, interface), lays the
// course, turns taps and keys into starts and jumps, moves the camera, counts down the timer,
// counts coins, rescued frogs and distance, puts the frog back after falls and crates, pauses,
// and at the end of time keeps the records and moves on to the results.
class LumbrackController : public pond::Component {
    friend pond::Creator;

public:
    static constexpr float kStartTime = 20.f; // seconds on the clock at the start
    static constexpr float kMaxStep = 0.1f;   // longer frames are simulated as this
    static constexpr int kDialogDepth = 1000;
    static constexpr int kPauseDialogDepth = 2000;
    static constexpr int kPerkDialogDepth = 2000;
    static constexpr const char* kDocument = "game_ui.json";
    static constexpr float kPerkPanelSeconds = 0.2f; // the perk panel growing back in
    static constexpr int kTuningScreenDepth = 3000;  // above every dialog of the run
    // The custom event that asks a running run for its tuning screen (a developer's key).
    static constexpr const char* kTuningScreenEvent = "tuning_screen";
    static constexpr float kFallbackGroundHeight =
        300.f; // where a frog with no ground left comes down

    // What the dialogs of a run answer (their values are the dialogs' own).
    using PauseChoice = ui::PauseDialog::Result;
    using ReviveChoice = ui::ReviveDialog::Result;
    using ResultsChoice = ui::ResultsDialog::Result;
    // The perks of the panel, in its order (also their bits in the perk mask).
    enum class Perk { Magnet = 0, TripleJump = 1, Clocks = 2 };

    // A controller attached to a new scene of its own; null when that fails. Hand
    // getScene() to the director.
    static LumbrackController* create();
    pond::Scene* getScene() const;

    void onEnter() override; // set-up
    void onExit() override;  // clean-up
    void update(float dt) override;

    // Input.
    void tryToJump();
    void onScreenTouch(pond::Ref* sender, pond::ui::Widget::TouchEventType type);
    void onKeyPressed(pond::KeyCode key, pond::Event* event);
    void onKeyReleased(pond::KeyCode key, pond::Event* event);
    void systemPause(pond::EventCustom* event);

    // Pause, dialogs and the screens after a run.
    void gamePause();
    void gameResume();
    void fadeOut();
    void fadeIn();
    void showPauseDialog();
    void onPauseDialogFinished(ui::PauseDialog* dialog, PauseChoice choice);
    void showReviveDialog(bool newBestScore);
    void onReviveDialogFinished(ReviveChoice choice, bool newBestScore);
    void showResultsDialog(bool skipOutOfTimeBanner, bool newBestScore);
    void onResultsDialogFinished(ResultsChoice choice);
    // Shows the tutorial over the paused, dimmed run; false when it cannot be built.
    bool showTutorial();
    // The tuning screen over the paused run, when the run can pause; it resumes when done.
    void showGameplaySettings();
    void onGameplayDialogFinished(GameplaySettingsController* screen);

    // Perks before the first tap: a click offers one in the perk dialog, a hard press takes it
    // at once when the free perk is still there or the balance beyond the reserve is more
    // than its price.
    void offerPerk(Perk perk);
    void takePerkAtOnce(Perk perk);
    ui::PerkBuyDialog* showPerkPurchaseDialog(const std::string& header, const std::string& icon,
                                              const std::string& description, int price);
    void processPerkDialogResult(ui::PerkBuyDialog::Result result,
                                 ui::PerkButtonController* controller, pond::Node* icon,
                                 int price);
    void onPerkTrampolineUsed(int chargesLeft);
    void showPerksPanel();
    void hidePerksPanel();
    void alignNextPerk(pond::Node* icon) const;
    std::vector<ui::Button*> getActivePerkButtons() const;
    void selectPrevPerk();
    void selectNextPerk();
    void pressSelectedPerk();
    int getPerksTaken() const { return perksTaken_; }
    int getReservedFrogbucks() const { return reservedFrogbucks_; }
    bool isPerkTaken(Perk perk) const { return perkMask_[static_cast<std::size_t>(perk)]; }

    // Counters and labels.
    void updateTimer(float seconds);
    void updateFrogbucks();
    void reserveCoins(int amount);
    void onFrogbucksCollected(game::Frogbucks* coin);
    void onClocksCollected(game::Clocks* clock);
    void onFrogboxCollected(game::Frogbox* house);
    void onCrateHit(game::Crate* crate);
    void onRecordStarted();
    void onRecordFinished();

    // Camera and recovery.
    float updateCameraPosition(float dt);
    void resetPlayer(const pond::Vec2& position);
    void resetPlayerToSafePosition(); // after a fall, where a standing restart can go on
    pond::Node* findNearestIsland(float x) const;

    // The course (its operations live in Course).
    int getWorld() const;
    void loadPattern(const pond::TileMapInfo& map, const std::string& name);
    void addIsland(pond::Sprite* sprite, const pond::Vec2& position);
    game::Collider* addStaticCollider(pond::Node* node, const std::string& type,
                                      const std::string& name);
    pond::Node* createBestDistancePlate(float x, float y) const;

    // State, for the dialogs of a run and for checks.
    game::Frog* getFrog() const { return frog_; }
    game::Physics* getPhysics() const { return physics_.get(); }
    Course* getCourse() const { return course_.get(); }
    pond::Node* getGameLayer() const { return gameLayer_; }
    pond::ui::Widget* getInterface() const { return interface_; }
    float getTimer() const { return timer_; }
    void setTimer(float seconds) { timer_ = seconds; }
    float getCameraX() const { return camera_.x; }
    float getWorldScale() const { return worldScale_; }
    int getFrogbucksCollected() const { return frogbucksCollected_; }
    int getFrogsRescued() const { return frogsRescued_; }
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
    void placePerksPanel(const pond::Size& window) const;
    void connectPauseButton();
    bool findLabels();
    void startHintPulse() const;
    void connectPerkButtons();
    void loadSkin();
    void buildFrog(const pond::Size& sceneSize);
    void offerTutorial();
    void connectRecording();
    void disconnectRecording();

    // The frame.
    void checkFall();
    void countDown(float dt);
    void endOfTime();
    bool creditFrogbucks();
    void startRun();
    void togglePause();
    void onPerkDialogFinished(Perk perk, ui::PerkBuyDialog::Result result, int price);
    void applyPerk(Perk perk);
    void selectPerk(int step);
    ui::PerkButtonController* perkController(Perk perk) const;
    pond::Node* perkIcon(Perk perk) const;
    void pulse(pond::Node* label) const;
    void replaceWithMainMenu() const;
    void replaceWithNewRun() const;

    int recordStartedToken_ = 0;
    int recordFinishedToken_ = 0;
    ui::Button* recordingButton_ = nullptr;
    std::unique_ptr<game::Physics> physics_;
    RunCamera camera_;
    float worldScale_ = 1.f; // the camera's zoom on this screen (WorldFraming.h)
    CourseBackdrop* background_ = nullptr;
    pond::Node* worldNode_ = nullptr;
    pond::Node* gameLayer_ = nullptr;
    pond::ui::Widget* interface_ = nullptr;
    std::unique_ptr<Course> course_;
    game::Frog* frog_ = nullptr;
    pond::Label* timerLabel_ = nullptr;
    pond::Label* distanceLabel_ = nullptr;
    pond::Label* frogsLabel_ = nullptr;
    pond::Label* frogbucksLabel_ = nullptr;
    pond::Label* trampolineCounterLabel_ = nullptr;
    pond::Label* balanceLabel_ = nullptr;
    pond::Sprite* coinsPanel_ = nullptr;
    pond::Node* perkPanel_ = nullptr;
    pond::LayerColor* fadeOverlay_ = nullptr;
    std::vector<pond::RefPtr<pond::EventListener>> customListeners_;
    std::vector<ui::Button*> perkButtons_;
    bool paused_ = false;
    int lastWholeSecond_ = 20;
    float timer_ = kStartTime;
    std::string skinAtlas_;
    int perksTaken_ = 0;
    int reservedFrogbucks_ = 0;
    int revives_ = 0;
    int frogbucksCollected_ = 0;
    int frogbucksCredited_ = 0;
    int frogsRescued_ = 0;
    bool inputBlocked_ = false;
    bool runOver_ = false;
    bool moving_ = false;
    bool started_ = false;
    bool restartedBefore_ = false;
    bool videoUsed_ = false;
    std::bitset<3> perkMask_; // magnet, triple jump, clocks
    int profileToken_ = 0;
    bool setUp_ = false;
};

} // namespace scenes
