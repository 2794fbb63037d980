// Building a run's scene when it starts, and taking it apart when it ends.
#include "scenes/LumbrackController.h"

#include "base/TreeUtils.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/Magnet.h"
#include "game/ParticleSystemPool.h"
#include "game/Physics.h"
#include "game/Profile.h"
#include "game/ProfileStorage.h"
#include "game/RemoveOnCollision.h"
#include "scenes/CourseBackdrop.h"
#include "scenes/MainMenuServices.h"
#include "scenes/RunScene.h"
#include "scenes/WorldFraming.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/DocumentClasses.h"
#include "ui/Layouts.h"
#include "ui/Lerp.h"
#include "ui/ScreenFit.h"

#include <pond/actions/ActionGroups.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/base/Random.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace scenes {

namespace {

constexpr int kBackgroundDepth = -1;
constexpr int kInterfaceDepth = 1000;
constexpr int kFrogDepth = 1;
constexpr float kFrogStartY = 500.f;
// The sweeper reaches this far above and below the frog, so that it clears the course behind
// whatever height the frog happens to be at when a piece passes it.
constexpr float kSweeperReach = 2000.f;

// Sheets whose frames the run and its interface use; the menu loads them too.
constexpr const char* kSheets[] = {"world.plist", "world_parallax.plist", "timer_bar.plist",
                                   "ui0.plist"};

struct Reservation {
    const char* path;
    std::size_t count;
};
constexpr Reservation kParticleReservations[] = {
    {"particles/collect.plist", 20},        {"particles/cage_expl_smoke.plist", 2},
    {"particles/cage_expl_stars.plist", 2}, {"particles/collision_1.plist", 2},
    {"particles/collision_2.plist", 2},     {"particles/collision_3.plist", 2},
    {"particles/collision_smoke.plist", 2}, {"particles/headbang1.plist", 2},
    {"particles/headbang2.plist", 2},       {"particles/trumpet.plist", 6},
    {"particles/perk_buy.plist", 3},        {"particles/perk_bought.plist", 3},
    {"particles/progress_bar.plist", 1},    {"particles/text.plist", 4},
    {"particles/highscore.plist", 1},
};

template <class T> T* required(pond::Node* root, const std::string& name) {
    return treeutils::Node::Require<T>(root, name, LumbrackController::kDocument);
}

} // namespace

LumbrackController* LumbrackController::create(const game::RunKind& kind) {
    LumbrackController* run = pond::create<LumbrackController>();
    if (run == nullptr) return nullptr;
    run->kind_ = kind;
    if (kind.day) {
        // The course from a generator of its own; the rest of the run's chance (sparkles, which
        // coin sound plays) from the day too, so one day's run looks the same for everyone.
        pond::seedRandom(game::DailyCourseSeed(*kind.day));
        run->course_->usePatternSeed(game::DailyCourseSeed(*kind.day));
        run->daily_ = std::make_unique<game::DailyRun>(*kind.day, kind.assist);
    }
    return run;
}

LumbrackController::LumbrackController() : physics_(std::make_unique<game::Physics>()) {}

LumbrackController::~LumbrackController() {
    // The course holds pooled coins whose colliders point at the stepper: free it first.
    course_.reset();
}

pond::Scene* LumbrackController::getScene() const {
    return dynamic_cast<pond::Scene*>(getOwner());
}

// The whole tree is built here, before the scene runs, so that every node enters it once.
bool LumbrackController::init() {
    if (!Component::init()) return false;
    for (const char* sheet : kSheets)
        if (!pond::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet))
            pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    pond::Scene* scene = pond::Scene::create();
    interface_ = dynamic_cast<pond::ui::Widget*>(ui::LoadDocument(kDocument));
    if (scene == nullptr || interface_ == nullptr) {
        pond::logWarning(std::string(kDocument) +
                         ": not a run interface (its root must be a widget)");
        return false;
    }
    scene->setContentSize(pond::Director::getInstance().getWinSize());
    gameLayer_ = pond::Node::create();
    course_ = std::make_unique<Course>(
        gameLayer_, *physics_,
        Course::Listeners{[this](game::Frogbucks*) { score_->collectCoin(); },
                          [this](game::Clocks*) {
                              clock_->pulse();
                              clock_->add(game::GameplayConfig::Get<float>("clocksTime"));
                          },
                          [this](game::Frogbox*) { score_->rescueFrog(); },
                          [this](game::Crate*) { onCrateHit(); }});
    course_->loadMap();
    worldScale_ = WorldScale(scene->getContentSize(), course_->getHeights());
    buildWorldNode(scene);
    buildBackground(scene);
    loadSkin();
    buildFrog(scene->getContentSize());
    placeCamera(scene);
    if (!buildInterface(scene)) return false;
    worldNode_->addChild(gameLayer_);
    course_->layStartingGround(frog_->getPositionX());
    return scene->addComponent(this);
}

// The clock, the score and the perk panel on the interface's nodes, each of which must be there.
bool LumbrackController::buildParts() {
    auto* timer = required<pond::Label>(interface_, "timer");
    auto* coins = required<pond::Label>(interface_, "frogbucks");
    auto* frogs = required<pond::Label>(interface_, "frogs");
    distanceLabel_ = required<pond::Label>(interface_, "distance");
    auto* balance = required<pond::Label>(interface_, "frogbucksBalance");
    const bool panels = required<pond::Sprite>(interface_, "coins_panel") != nullptr &&
                        required<pond::Node>(interface_, "perks") != nullptr;
    if (!timer || !coins || !frogs || !distanceLabel_ || !balance || !panels) return false;
    clock_ = std::make_unique<RunClock>(timer);
    score_ = std::make_unique<RunScore>(RunScore::Labels{coins, frogs, balance});
    perks_ = std::make_unique<RunPerks>(interface_, *frog_, *clock_, *score_, *dialogs_);
    return true;
}

void LumbrackController::onEnter() {
    pond::Scene* scene = getScene();
    if (scene == nullptr || setUp_) return;
    // Assist mode slows the whole run, frog, course and clock alike, and nothing else changes.
    pond::Director::getInstance().getScheduler().setTimeScale(kind_.speed());
    reserveParticles();
    listenToKeysAndEvents(scene);
    SoundPlayer::playMusic("game");
    score_->showBalance();
    profileToken_ = game::Profile::instance() += [this](const std::string& key) {
        if (key == game::Profile::FrogbucksKey) score_->showBalance();
    };
    setUp_ = true;
    update(0.f);
    offerTutorial();
    hideRecording();
}

void LumbrackController::reserveParticles() const {
    for (const Reservation& reservation : kParticleReservations)
        game::ParticleSystemPool::getInstance().reserve(reservation.path, reservation.count);
}

void LumbrackController::listenToKeysAndEvents(pond::Scene* scene) {
    pond::EventDispatcher& dispatcher = pond::Director::getInstance().getEventDispatcher();
    auto* keys = pond::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](pond::KeyCode key, pond::Event* event) {
        onKeyPressed(key, event);
    };
    keys->onKeyReleased = [this](pond::KeyCode key, pond::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, scene);
    dispatcher.removeCustomEventListeners(pond::Director::kProjectionChanged);
    customListeners_.emplace_back(dispatcher.addCustomEventListener(
        "system_pause", [this](pond::EventCustom* event) { systemPause(event); }));
    customListeners_.emplace_back(dispatcher.addCustomEventListener(
        kTuningScreenEvent, [this](pond::EventCustom*) { showTuningScreen(); }));
}

void LumbrackController::buildWorldNode(pond::Scene* scene) {
    worldNode_ = pond::Node::create();
    worldNode_->unscheduleUpdate();
    scene->addChild(worldNode_);
}

// The camera draws the world at its scale with world y 0 on the screen's bottom edge, and opens
// the run where it follows the frog to: no pan at the start.
void LumbrackController::placeCamera(pond::Scene* scene) {
    const pond::Size size = scene->getContentSize();
    camera_.x = frog_->getPositionX() + size.width * 0.25f / worldScale_;
    pond::Camera& camera = scene->getDefaultCamera();
    camera.setZoom(worldScale_);
    camera.setPosition({camera_.x, size.height * 0.5f / worldScale_});
}

// Drawn as the interface is (smaller on screens short for their width, so that the sky shows
// above the hills), whatever the world's scale.
void LumbrackController::buildBackground(pond::Scene* scene) {
    const float scale = ui::ScreenFitScale(scene->getContentSize());
    background_ = CourseBackdrop::create(scene->getContentSize() * (1.f / scale), 1);
    background_->setScale(scale / worldScale_);
    scene->addChild(background_, kBackgroundDepth);
}

bool LumbrackController::buildInterface(pond::Scene* scene) {
    // The document's root is autoreleased: the scene keeps it from here on.
    scene->addChild(interface_, kInterfaceDepth);
    ui::FitToScreen(interface_);
    interface_->setScale(interface_->getScale() / worldScale_); // not drawn with the world
    interface_->setAnchorPoint({0.5f, 0.5f});
    interface_->setPosition(scene->getDefaultCamera().getPosition()); // it rides with the camera
    interface_->setTouchEnabled(true);
    interface_->addTouchEventListener([this](pond::Ref*, pond::ui::Widget::TouchEventType type) {
        if (type == pond::ui::Widget::TouchEventType::Began) tryToJump();
    });
    dialogs_ = std::make_unique<RunDialogs>(
        interface_,
        RunDialogs::Answers{
            [this](ui::PauseDialog::Result choice) { onPauseDialogFinished(choice); },
            [this](ui::ReviveDialog::Result choice) { onReviveDialogFinished(choice); },
            [this](ui::ResultsDialog::Result choice) { onResultsDialogFinished(choice); }});
    connectPauseButton();
    if (!buildParts()) return false;
    if (auto* addMoney = treeutils::Node::Find<ui::Button>(interface_, "add_money"))
        addMoney->setVisible(false);
    clock_->show();
    score_->showCoins();
    return true;
}

void LumbrackController::connectPauseButton() {
    if (auto* pause = dynamic_cast<ui::Button*>(interface_->getChildByName("pause")))
        WhenReleased(pause, [this] { togglePause(); });
}

void LumbrackController::loadSkin() {
    skinAtlas_ = GetSkinAtlasForCurrentRank();
    pond::SpriteFrameCache& frames = pond::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(skinAtlas_);
    // A rank-up at the run's end shows the next rank's skin, and the next run wears it.
    frames.preloadSpriteFramesWithFiles(SkinSheetsToPreload());
}

void LumbrackController::buildFrog(const pond::Size& sceneSize) {
    frog_ = game::Frog::create();
    frog_->setPosition({sceneSize.width * 0.25f, kFrogStartY});
    physics_->addPhysicsObject(frog_->getCollider());
    gameLayer_->addChild(frog_, kFrogDepth);

    game::Magnet* magnet = game::Magnet::create();
    game::Collider* pull = game::Collider::create({-50.f, -50.f, 100.f, 100.f});
    pull->setTrigger(true);
    magnet->addComponent(pull);
    physics_->addPhysicsObject(pull);
    frog_->addChild(magnet);

    // A screen's width and more behind what the screen shows of the course behind the frog.
    const float shown = sceneSize.width / worldScale_;
    game::RemoveOnCollision* sweeper = game::RemoveOnCollision::create();
    sweeper->setContentSize({shown, 2.f * kSweeperReach});
    sweeper->setAnchorPoint({1.f, 0.f});
    sweeper->setPosition({-(shown * 0.25f + sceneSize.width * 1.25f), -kSweeperReach});
    game::Collider* sweep = game::Collider::createWithOffset(sweeper, 0.f, 0.f, 0.f, 0.f);
    sweep->setTrigger(true);
    sweeper->addComponent(sweep);
    physics_->addPhysicsObject(sweep);
    frog_->addChild(sweeper);
}

// Seen once per installation: a tutorial that could not be shown is offered again next run.
void LumbrackController::offerTutorial() {
    pond::SettingsStore& store = pond::SettingsStore::getInstance();
    if (store.getBoolForKey(game::kTutorialStoreKey, false)) return;
    if (showTutorial()) store.setBoolForKey(game::kTutorialStoreKey, true);
}

void LumbrackController::onExit() {
    if (!setUp_) return;
    setUp_ = false;
    pond::Director::getInstance().getScheduler().setTimeScale(1.f);
    // The frog hears no more contacts once its run is over: the course taken apart with the
    // scene would otherwise start its falling animation after the scene's actions were
    // stopped, and that animation would keep the frog's picture alive for good.
    physics_->removePhysicsObject(frog_->getCollider());
    game::Profile::instance() -= profileToken_;
    if (course_) course_->releaseMap();
    pond::EventDispatcher& dispatcher = pond::Director::getInstance().getEventDispatcher();
    for (const auto& listener : customListeners_)
        dispatcher.removeEventListener(listener.get());
    customListeners_.clear();
    pond::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(skinAtlas_);
}

void LumbrackController::hideRecording() const {
    auto* recording = treeutils::Node::Find<ui::Button>(getOwner(), "recording");
    if (recording && !IsScreenRecordingAvailable()) recording->setVisible(false);
}

} // namespace scenes
