#include "Session.h"

#include "Players.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "scenes/Course.h"
#include "scenes/CourseRules.h"
#include "scenes/LumbrackController.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Random.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <cstdio>
#include <filesystem>

namespace playtest {

namespace {

constexpr float kStep = 1.f / 120.f;
constexpr int kFrameLimit = 120 * 600;

} // namespace

bool PrepareEngine(const std::string& assets) {
    if (!std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "playtest: no assets at %s (use --assets DIR)\n", assets.c_str());
        return false;
    }
    pond::FileUtils& files = pond::FileUtils::getInstance();
    files.setResourceRoot(assets);
    files.setSearchPaths({"data", "textures/sd"});
    game::GameplayConfig::getInstance().load();
    return true;
}

RunResult PlayRun(Player& player, unsigned seed) {
    pond::Director& director = pond::Director::getInstance();
    director.reset();
    director.setDesignWidth(1136.f);
    director.setFrameSize({1136.f, 640.f});
    pond::seedRandom(seed);
    pond::SettingsStore::getInstance().setBoolForKey("tutorial", true);
    game::Profile::instance().replaceValues({});
    RunResult result;
    scenes::LumbrackController* run = scenes::LumbrackController::create();
    if (run == nullptr) return result;
    const pond::RefPtr<pond::Scene> scene = run->getScene(); // kept until the result is read
    director.runWithScene(pond::Scene::create());
    director.replaceScene(scene.get());
    director.mainLoop(0.f);
    int started = -1;
    int frame = 0;
    for (; frame < kFrameLimit && !run->isRunOver(); ++frame) {
        if (player.taps(*run, frame)) run->tryToJump();
        if (started < 0 && run->isStarted()) started = frame;
        director.mainLoop(kStep);
    }
    const float x = run->getFrog()->getPositionX();
    result.distance = scenes::PointsToDistance(x);
    result.world = scenes::GetWorldAt(scenes::LoadWorldLengths(), x);
    result.seconds = static_cast<float>(frame - std::max(started, 0)) * kStep;
    director.reset();
    pond::AutoreleasePool::current().drain();
    return result;
}

} // namespace playtest
