// The run while it is played: the frame, taps and keys, the countdown, the counters, falls
// and crates, pause, and the end of time.
#include "scenes/LumbrackController.h"

#include "base/TreeUtils.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/Physics.h"
#include "game/Profile.h"
#include "game/Saturating.h"
#include "scenes/CourseBackdrop.h"
#include "scenes/NextScreen.h"
#include "scenes/RestartPoint.h"
#include "scenes/RunScene.h"
#include "sound/SoundPlayer.h"

#include <pond/actions/ActionGroups.h>
#include <pond/actions/Ease.h>
#include <pond/actions/InstantActions.h>
#include <pond/actions/IntervalActions.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <fmt/printf.h>

#include <algorithm>

namespace scenes {

namespace {

constexpr float kCrateStopSeconds = 0.75f;
constexpr float kRespawnHeight = 200.f; // the frog comes down from this far above its ground
constexpr int kTimerWarningSeconds = 4;
constexpr float kPulseScale = 1.35f;
constexpr float kPulseSeconds = 0.1f;
constexpr std::uint8_t kFadedOpacity = 96;
constexpr float kFadeSeconds = 0.2f;

} // namespace

// ---- the frame ----

void LumbrackController::update(float dt) {
    if (paused_ || !setUp_) return;
    dt = std::min(dt, kMaxStep);
    physics_->update(dt);
    const float width = getScene()->getContentSize().width;
    const float cameraX = updateCameraPosition(dt);
    interface_->setPositionX(cameraX);
    background_->setPositionX(cameraX - width * 0.5f / worldScale_);
    background_->move(cameraX / background_->getScaleX()); // the scroll in its own units
    background_->advance(dt, course_->getLookAt(frog_->getPositionX()),
                         course_->getLookAt(course_->getEnd()));
    checkFall();
    if (course_->getEnd() <= frog_->getPositionX() + width / worldScale_) course_->layNextPattern();
    if (started_ && !runOver_) countDown(dt);
}

float LumbrackController::updateCameraPosition(float dt) {
    // The frog a quarter screen left of the centre, whatever the world's scale.
    pond::Camera& camera = getScene()->getDefaultCamera();
    camera_.x = camera.getPositionX();
    const float target =
        frog_->getPositionX() + getScene()->getContentSize().width * 0.25f / worldScale_;
    camera.setPositionX(camera_.follow(target, frog_->getCollider()->getVelocity().x, dt));
    return camera_.x;
}

void LumbrackController::checkFall() {
    if (frog_->getPositionY() + frog_->getContentSize().height > 0.f) return;
    moving_ = false;
    resetPlayerToSafePosition();
    SoundPlayer::play("fall");
}

void LumbrackController::countDown(float dt) {
    timer_ = std::max(0.f, timer_ - dt);
    if (timer_ > 0.f) {
        const int whole = static_cast<int>(timer_);
        if (whole != lastWholeSecond_) {
            lastWholeSecond_ = whole;
            if (whole <= kTimerWarningSeconds) SoundPlayer::play("timerout");
        }
    } else {
        endOfTime();
    }
    distanceLabel_->setString(fmt::sprintf("%d", PointsToDistance(frog_->getPositionX())));
    updateTimer(timer_);
}

void LumbrackController::updateTimer(float seconds) {
    timerLabel_->setString(fmt::sprintf("%2.2f", seconds));
}

// ---- taps and keys ----

void LumbrackController::tryToJump() {
    // A frozen world takes no taps: nothing may start or jump until it goes on.
    if (inputBlocked_ || paused_) return;
    if (!moving_ && frog_->isOnTheGround()) {
        if (!started_) startRun();
        started_ = true;
        moving_ = true;
        frog_->startMovement();
        // The very first tap only sets the frog running; a restart after a fall or a crate
        // jumps at once.
        if (restartedBefore_) frog_->jump();
        restartedBefore_ = true;
    } else if (moving_) {
        frog_->jump();
    }
}

void LumbrackController::startRun() {
    hidePerksPanel();
    game::Profile& profile = game::Profile::instance();
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    profile.setValue<int>(game::Profile::FrogbucksKey, std::max(0, balance - reservedFrogbucks_));
    reservedFrogbucks_ = 0;
    std::string perks;
    for (std::size_t bit = 0; bit < perkMask_.size(); ++bit)
        perks += perkMask_[bit] ? '1' : '0';
    LogRunEvent("ride_started", {{"perks", perks}});
}

void LumbrackController::onScreenTouch(pond::Ref*, pond::ui::Widget::TouchEventType type) {
    if (type == pond::ui::Widget::TouchEventType::Began) tryToJump();
}

void LumbrackController::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    event->stopPropagation();
    using Key = pond::KeyCode;
    if (!started_) {
        if (key == Key::Left || key == Key::Right) SoundPlayer::play("ui/tap2");
        if (key == Key::Left) selectPrevPerk();
        if (key == Key::Right) selectNextPerk();
        if (key == Key::Enter) pressSelectedPerk();
        if (key == Key::P) tryToJump();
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
    if (runOver_ || paused_ || !started_) return;
    gamePause();
    showPauseDialog();
}

// ---- pause ----

void LumbrackController::togglePause() {
    // Once paused, the pause dialog hears the keys first and answers them itself.
    if (paused_) return;
    gamePause();
    showPauseDialog();
}

void LumbrackController::gamePause() {
    if (paused_) return;
    treeutils::Node::Traverse(worldNode_,
                              [](pond::Node* node) { node->pause(); }); // children first
    paused_ = true;
}

void LumbrackController::gameResume() {
    if (!paused_) return;
    treeutils::Node::Traverse(worldNode_, [](pond::Node* node) { node->resume(); });
    paused_ = false;
}

void LumbrackController::fadeOut() {
    fadeOverlay_->runAction(pond::FadeTo::create(kFadeSeconds, kFadedOpacity));
}

void LumbrackController::fadeIn() {
    fadeOverlay_->runAction(pond::FadeTo::create(kFadeSeconds, 0));
}

void LumbrackController::onPauseDialogFinished(ui::PauseDialog*, PauseChoice choice) {
    fadeIn();
    switch (choice) {
    case PauseChoice::Close:
        gameResume();
        break;
    case PauseChoice::Exit:
        replaceWithMainMenu();
        break;
    case PauseChoice::Restart:
        replaceWithNewRun();
        break;
    }
}

void LumbrackController::replaceWithMainMenu() const {
    if (pond::Scene* menu = CreateMainMenuScene()) pond::Director::getInstance().replaceScene(menu);
}

void LumbrackController::replaceWithNewRun() const {
    if (LumbrackController* run = LumbrackController::create())
        pond::Director::getInstance().replaceScene(run->getScene());
}

// ---- counters ----

void LumbrackController::onFrogbucksCollected(game::Frogbucks*) {
    ++frogbucksCollected_;
    frogbucksLabel_->setString(fmt::sprintf("%dx2", frogbucksCollected_));
}

void LumbrackController::pulse(pond::Node* label) const {
    label->stopAllActions();
    label->setScale(kPulseScale);
    label->runAction(pond::EaseIn::create(pond::ScaleTo::create(kPulseSeconds, 1.f), 2.f));
}

void LumbrackController::onClocksCollected(game::Clocks*) {
    pulse(timerLabel_);
    timer_ += game::GameplayConfig::Get<float>("clocksTime");
}

void LumbrackController::onFrogboxCollected(game::Frogbox*) {
    pulse(frogsLabel_);
    ++frogsRescued_;
    frogsLabel_->setString(fmt::sprintf("%d", frogsRescued_));
}

void LumbrackController::onCrateHit(game::Crate*) {
    moving_ = false;
    frog_->stopMovement(true);
    inputBlocked_ = true;
    frog_->runAction(pond::Sequence::create(pond::DelayTime::create(kCrateStopSeconds),
                                            pond::CallFunc::create([this] {
                                                inputBlocked_ = false;
                                                resetPlayer(frog_->getPosition());
                                            })));
}

void LumbrackController::updateFrogbucks() {
    const int balance = game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0);
    balanceLabel_->setString(fmt::format("{0}", std::max(0, balance - reservedFrogbucks_)));
}

void LumbrackController::reserveCoins(int amount) {
    reservedFrogbucks_ = game::SaturatingAdd(reservedFrogbucks_, amount);
    updateFrogbucks();
}

// ---- recovery ----

void LumbrackController::resetPlayer(const pond::Vec2& position) {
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
        const float d = x - (child->getPositionX() + collider->getRect().size.width);
        if (d >= 0.f && (nearest == nullptr || d < nearestDistance)) {
            nearest = child;
            nearestDistance = d;
        }
    }
    return nearest ? nearest : last;
}

// The spot is chosen so that the standing jump of a restart can go on from it (RestartPoint.h).
void LumbrackController::resetPlayerToSafePosition() {
    const std::optional<pond::Vec2> point = ChooseRestartPoint(
        CollectCourseBoxes(*gameLayer_), frog_->getPositionX(), frog_->getContentSize().width);
    resetPlayer(point.value_or(pond::Vec2{frog_->getPositionX(), kFallbackGroundHeight}));
}

// ---- the end of time ----

void LumbrackController::endOfTime() {
    using game::GameplayConfig;
    game::Profile& profile = game::Profile::instance();
    const int meters = PointsToDistance(frog_->getPositionX());
    const int score =
        ComputeScore(frogsRescued_, meters, GameplayConfig::Get<float>("frogsToPointsCoeff"),
                     GameplayConfig::Get<float>("metersToPointsCoeff"));
    bool newBestScore = false;
    {
        // The run's best marks and its credit are one change: stored together or not at all.
        const pond::SettingsStore::Batch batch(pond::SettingsStore::getInstance());
        if (score > profile.getValue<int>(game::Profile::BestScoreKey, 0)) {
            profile.setValue<int>(game::Profile::BestScoreKey, score);
            ReportHighscore("best_score", score);
            newBestScore = true;
        }
        if (meters > profile.getValue<int>(game::Profile::BestDistanceKey, 0))
            profile.setValue<int>(game::Profile::BestDistanceKey, meters);
        const std::int64_t credit = 2 * static_cast<std::int64_t>(frogbucksCollected_ -
                                                                  frogbucksCredited_);
        const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
        profile.setValue<int>(game::Profile::FrogbucksKey, game::SaturatingAdd(balance, credit));
        frogbucksCredited_ = frogbucksCollected_;
    }
    SoundPlayer::play("timer-stop");
    runOver_ = true;
    gamePause();
    if (revives_ > 0)
        showResultsDialog(false, newBestScore);
    else
        showReviveDialog(newBestScore);
}

void LumbrackController::onReviveDialogFinished(ReviveChoice choice, bool newBestScore) {
    switch (choice) {
    case ReviveChoice::Revive:
        ++revives_;
        gameResume();
        timer_ = game::GameplayConfig::Get<float>("reviveTime");
        runOver_ = false;
        fadeIn();
        break;
    case ReviveChoice::Close:
        showResultsDialog(true, newBestScore);
        break;
    }
}

void LumbrackController::onResultsDialogFinished(ResultsChoice choice) {
    if (choice == ResultsChoice::Restart)
        replaceWithNewRun();
    else
        replaceWithMainMenu();
}

// ---- the course ----

int LumbrackController::getWorld() const {
    return course_->getWorld();
}

void LumbrackController::loadPattern(const pond::TileMapInfo& map, const std::string& name) {
    course_->loadPattern(map, name);
}

void LumbrackController::addIsland(pond::Sprite* sprite, const pond::Vec2& position) {
    course_->addIsland(sprite, position);
}

game::Collider* LumbrackController::addStaticCollider(pond::Node* node, const std::string& type,
                                                      const std::string& name) {
    return course_->addStaticCollider(node, type, name);
}

pond::Node* LumbrackController::createBestDistancePlate(float x, float y) const {
    return Course::createBestDistancePlate(x, y);
}

} // namespace scenes
