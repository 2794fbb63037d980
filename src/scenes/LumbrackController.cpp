// The run while it is played: the frame, taps and keys, falls and crates, pause, the end of
// time and the answers of its dialogs.
#include "scenes/LumbrackController.h"

#include "base/TreeUtils.h"
#include "game/Collider.h"
#include "game/Economy.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/Physics.h"
#include "scenes/CourseBackdrop.h"
#include "scenes/CourseRules.h"
#include "scenes/NextScreen.h"
#include "scenes/RestartPoint.h"
#include "scenes/RunScene.h"
#include "scenes/WorldFraming.h"
#include "sound/SoundPlayer.h"

#include <pond/actions/ActionGroups.h>
#include <pond/actions/InstantActions.h>
#include <pond/actions/IntervalActions.h>
#include <pond/render/Label.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <fmt/printf.h>

#include <algorithm>

namespace scenes {

namespace {

constexpr float kCrateStopSeconds = 0.75f;
constexpr float kRespawnHeight = 200.f; // the frog comes down from this far above its ground

} // namespace

// ---- the frame ----

void LumbrackController::update(float dt) {
    // Physics, camera, course and clock all stop here together, both while paused and until set-up
    // is complete.
    if (paused_ || !setUp_) return;
    // A frame of 0.5 s counts as 0.1 s for everything below, the clock included, so a long hitch
    // neither throws the frog far ahead nor eats the player's time.
    dt = std::min(dt, kMaxStep);
    physics_->update(dt);
    const float width = getScene()->getContentSize().width;
    // Comes after the physics step, so the camera follows the frog's new position, and before the
    // interface and the background, which are placed from the camera.
    const float cameraX = updateCameraPosition(dt);
    interface_->setPosition(getScene()->getDefaultCamera().getPosition());
    // Half the visible width left of the camera is the screen's left edge: with a width of 1000, a
    // scale of 0.5 and the camera at 1500, the background starts at 500.
    background_->setPosition({cameraX - width * 0.5f / worldScale_, camera_.lift});
    background_->move(cameraX / background_->getScaleX()); // the scroll in its own units
    const WorldList& worlds = course_->getWorlds();
    background_->advance(dt, GetWorldLook(worlds, course_->getLaidWorldAt(frog_->getPositionX())),
                         course_->getLookAt(course_->getEnd()));
    checkFall();
    // Carries out a tap that tryToJump stored while the frog was still dropping. It now stands on
    // the ground, so the same call takes the starting branch.
    if (startOnLanding_ && frog_->isOnTheGround()) {
        startOnLanding_ = false;
        tryToJump();
    }
    // Lays at most one pattern a frame, once the course ends within a screen's width ahead of the
    // frog: with a width of 1000 and a scale of 0.5, a frog at 3000 asks for more when the end is
    // at 5000 or less.
    if (course_->getEnd() <= frog_->getPositionX() + width / worldScale_) course_->layNextPattern();
    if (started_ && !runOver_) {
        countDown(dt);
        if (daily_) daily_->advance(dt);
    }
}

float LumbrackController::updateCameraPosition(float dt) {
    // The frog a quarter screen left of the centre, whatever the world's scale.
    pond::Camera& camera = getScene()->getDefaultCamera();
    const pond::Size size = getScene()->getContentSize();
    camera_.x = camera.getPositionX();
    // Dividing by the scale turns screen lengths into world lengths: a width of 1000 at scale 0.5
    // puts the target 500 world units ahead of the frog, which is 250 on the screen.
    const float target = frog_->getPositionX() + size.width * 0.25f / worldScale_;
    camera.setPositionX(camera_.follow(target, frog_->getCollider()->getVelocity().x, dt));
    // With the frog a quarter of the width from the left edge, three quarters lie ahead of it;
    // that is the stretch whose heights the camera has to fit.
    const LiftRange needs =
        FramingNeeds(*frog_, *gameLayer_, WorldShownBelowBand(size, worldScale_),
                     size.width * 0.75f / worldScale_, course_->getHeights().ground);
    // The lift is the height of the screen's bottom edge, while the camera is placed by its
    // centre, so half the visible height is added: a lift of 100 on a screen 800 high at scale 0.5
    // gives 900.
    camera.setPosition({camera_.x, camera_.rise(needs.low, needs.high, dt) +
                                       size.height * 0.5f / worldScale_});
    return camera_.x;
}

void LumbrackController::checkFall() {
    // The frog has fallen once its position plus its height is no longer above 0: a frog 80 high
    // counts as fallen at -80.
    if (frog_->getPositionY() + frog_->getContentSize().height > 0.f) return;
    // Makes the next tap on the ground a restart through startMovement instead of a plain jump.
    moving_ = false;
    resetPlayerToSafePosition();
    SoundPlayer::play("fall");
}

void LumbrackController::countDown(float dt) {
    // Even when this ends the run, the distance and the clock are refreshed below, so the frozen
    // screen shows the final values.
    if (clock_->countDown(dt)) endOfTime();
    distanceLabel_->setString(fmt::sprintf("%d", PointsToDistance(frog_->getPositionX())));
    clock_->show();
}

// ---- taps and keys ----

void LumbrackController::tryToJump() {
    // A frozen world takes no taps: nothing may start or jump until it goes on.
    if (inputBlocked_ || paused_) return;
    // The first tap is not counted here, as started_ is still false; it is passed on below, after
    // the day's run has been started.
    if (daily_ && started_) daily_->tap();
    // Standing still on the ground starts the frog, and moving makes it jump. A tap while it comes
    // down after a fall or a crate matches no branch and has no effect on the frog.
    if (!moving_ && frog_->isOnTheGround()) {
        if (!started_) startRun();
        if (daily_ && !started_) {
            daily_->start();
            daily_->tap();
        }
        started_ = true;
        moving_ = true;
        frog_->startMovement();
        // The very first tap only sets the frog running; a restart after a fall or a crate
        // jumps at once.
        if (restartedBefore_) frog_->jump();
        restartedBefore_ = true;
    } else if (moving_) {
        frog_->jump();
    } else if (!started_) {
        // The frog still drops onto the starting ground: the offer goes now, the run when it
        // lands.
        startOnLanding_ = true;
        perks_->hidePanel();
    }
}

// Called by tryToJump while started_ is still false, so the charge and the log entry come once a
// run.
void LumbrackController::startRun() {
    perks_->hidePanel();
    score_->chargeReserved(perks_->tookFreePerk());
    LogRunEvent("ride_started", {{"perks", perks_->getMaskText()}});
}

void LumbrackController::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    using Key = pond::KeyCode;
    if (!started_) {
        if (key == Key::Left || key == Key::Right) SoundPlayer::play("ui/tap2");
        if (key == Key::Left) perks_->selectPrev();
        if (key == Key::Right) perks_->selectNext();
        if (key == Key::Enter) perks_->pressSelected();
        if (key == Key::P) tryToJump();
        // Without this return, the P that starts the run would go on to the test below and pause
        // it at once.
        return;
    }
    if (key == Key::Space) tryToJump();
    if (key == Key::P) togglePause();
}

void LumbrackController::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    togglePause();
}

void LumbrackController::systemPause(pond::EventCustom*) {
    // Before the first tap there is nothing to pause, and a run that is paused or over already has
    // its world frozen.
    if (runOver_ || paused_ || !started_) return;
    gamePause();
    dialogs_->showPause();
}

// ---- pause ----

void LumbrackController::togglePause() {
    // Once paused, the pause dialog hears the keys first and answers them itself.
    if (paused_) return;
    gamePause();
    dialogs_->showPause();
}

void LumbrackController::gamePause() {
    if (paused_) return;
    // Pausing the nodes stops what they run by themselves; paused_ stops update and taps. Both are
    // needed for a full freeze, and gameResume undoes both.
    treeutils::Node::Traverse(worldNode_,
                              [](pond::Node* node) { node->pause(); }); // children first
    paused_ = true;
}

void LumbrackController::gameResume() {
    if (!paused_) return;
    treeutils::Node::Traverse(worldNode_, [](pond::Node* node) { node->resume(); });
    paused_ = false;
}

void LumbrackController::onPauseDialogFinished(ui::PauseDialog::Result choice) {
    dialogs_->fadeIn();
    switch (choice) {
    case ui::PauseDialog::Result::Close:
        gameResume();
        break;
    // Leaving and restarting do not resume: the old world stays frozen while the director changes
    // scenes.
    case ui::PauseDialog::Result::Exit:
        replaceWithMainMenu();
        break;
    case ui::PauseDialog::Result::Restart:
        replaceWithNewRun();
        break;
    }
}

void LumbrackController::replaceWithMainMenu() const {
    if (pond::Scene* menu = CreateMainMenuScene()) pond::Director::getInstance().replaceScene(menu);
}

void LumbrackController::replaceWithNewRun() const {
    // Passing kind_ on keeps a restart on the same kind of run. If the new run cannot be created,
    // the current scene stays.
    if (LumbrackController* run = LumbrackController::create(kind_))
        pond::Director::getInstance().replaceScene(run->getScene());
}

// The tutorial over the paused, dimmed run; false when it cannot be built.
bool LumbrackController::showTutorial() {
    return dialogs_->showTutorial(
        [this] {
            gamePause();
            perks_->hideForTutorial();
        },
        [this] {
            perks_->showPanel();
            gameResume();
        });
}

// A development screen: it opens only over a run that is not already paused or over.
void LumbrackController::showTuningScreen() {
    if (paused_ || runOver_) return;
    dialogs_->showTuningScreen([this] { gamePause(); }, [this] { gameResume(); });
}

// ---- crates and recovery ----

void LumbrackController::onCrateHit() {
    moving_ = false;
    frog_->stopMovement(true);
    // moving_ is already false, so without this block a tap during the stop would find a standing
    // frog and start it again before the respawn.
    inputBlocked_ = true;
    frog_->runAction(pond::Sequence::create(pond::DelayTime::create(kCrateStopSeconds),
                                            pond::CallFunc::create([this] {
                                                inputBlocked_ = false;
                                                // The position is read when the delay ends, not when
                                                // the crate is hit.
                                                resetPlayer(frog_->getPosition());
                                            })));
}

void LumbrackController::resetPlayer(const pond::Vec2& position) {
    // Lifted first, so the frog drops onto its ground: a spot at height 300 puts it at 500.
    frog_->setPosition({position.x, position.y + kRespawnHeight});
    frog_->stopMovement(true);
    frog_->setRespawning(true);
}

pond::Node* LumbrackController::findNearestIsland(float x) const {
    pond::Node* nearest = nullptr;
    pond::Node* last = nullptr;
    float nearestDistance = 0.f;
    for (pond::Node* child : gameLayer_->getChildren()) {
        const auto* collider =
            dynamic_cast<const game::Collider*>(child->getComponent(game::Collider::kName));
        if (collider == nullptr ||
            (collider->getType() != "ground" && collider->getType() != "platform"))
            continue;
        last = child;
        // Measured from the piece's right end, so a piece that still reaches beyond x gives a
        // negative distance and is passed over. For x = 1000, ends at 400 and 900 give 600 and
        // 100, and the second piece wins.
        const float d = x - (child->getPositionX() + collider->getRect().size.width);
        if (d >= 0.f && (nearest == nullptr || d < nearestDistance)) {
            nearest = child;
            nearestDistance = d;
        }
    }
    // With no piece ending behind x this is the last ground piece in child order, or null when the
    // layer has none.
    return nearest ? nearest : last;
}

// The spot is chosen so that the standing jump of a restart can go on from it (RestartPoint.h).
void LumbrackController::resetPlayerToSafePosition() {
    const std::optional<pond::Vec2> point = ChooseRestartPoint(
        CollectCourseBoxes(*gameLayer_), frog_->getPositionX(), frog_->getContentSize().width);
    // With no suitable spot the frog keeps its x and is put at 300 plus the respawn height, so it
    // comes down from 500.
    resetPlayer(point.value_or(pond::Vec2{frog_->getPositionX(), kFallbackGroundHeight}));
}

// ---- the end of time ----

void LumbrackController::endOfTime() {
    // Kept in a member because the results may be shown only after the revive dialog has been
    // answered. A revived run settles again at its next end and replaces it.
    lastEnd_ = score_->settle(PointsToDistance(frog_->getPositionX()), kind_, daily_.get());
    SoundPlayer::play("timer-stop");
    runOver_ = true;
    gamePause();
    // The revive is offered once: after one has been used, the next end of time goes straight to
    // the results.
    if (revives_ > 0)
        dialogs_->showResults(results(false));
    else
        dialogs_->showRevive();
}

void LumbrackController::onReviveDialogFinished(ui::ReviveDialog::Result choice) {
    switch (choice) {
    case ui::ReviveDialog::Result::Revive:
        ++revives_;
        gameResume();
        // The clock is refilled in the same call that clears the pause and runOver_, so the next
        // update counts down from the new time rather than from the spent one.
        clock_->set(game::GameplayConfig::Get<float>("reviveTime"));
        runOver_ = false;
        dialogs_->fadeIn();
        break;
    case ui::ReviveDialog::Result::Close:
        dialogs_->showResults(results(true));
        break;
    }
}

RunResults LumbrackController::results(bool skipOutOfTimeBanner) const {
    const RunProgress& progress = score_->getProgress();
    // balanceAfterCoins takes the progress rewards out of the current balance: 500 with 50 in
    // rewards gives 450.
    return {.meters = lastEnd_.meters,
            .frogs = score_->getFrogsRescued(),
            .coins = score_->getCoinsCollected(),
            .coinsWorth = score_->getCoinsWorth(),
            .experience = progress.experience,
            .balanceAfterCoins = game::Economy::Balance() - progress.rewards,
            .newBestScore = lastEnd_.newBestScore,
            .revived = revives_ > 0,
            .skipOutOfTimeBanner = skipOutOfTimeBanner};
}

void LumbrackController::onResultsDialogFinished(ui::ResultsDialog::Result choice) {
    // Every answer other than Restart leads to the main menu.
    if (choice == ui::ResultsDialog::Result::Restart)
        replaceWithNewRun();
    else
        replaceWithMainMenu();
}

} // namespace scenes
