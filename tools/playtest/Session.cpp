#include "Session.h"

#include "Players.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "scenes/Course.h"
#include "scenes/CourseRules.h"
#include "scenes/LumbrackController.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Random.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <memory>
#include <vector>

namespace playtest {

namespace {

constexpr float kStep = 1.f / 120.f;
constexpr int kFrameLimit = 120 * 600;
constexpr int kShotDelayFrames = 180; // the backdrop has faded in
constexpr float kPutBackRise = 150.f; // no jump rises this much in one frame

struct Shots {
    std::string folder;
    std::unique_ptr<pond::SdlRenderBackend> renderer;
    pond::Size screen{1136.f, 640.f};
};
// Built on first use and kept for the whole process, so the renderer outlives the single runs that
// borrow it.
Shots& shots() {
    static Shots instance;
    return instance;
}

// Needs the renderer to be set, which PlayRun checks. The scene is drawn first so that the picture
// shows the current frame, and a failed write is reported without ending the run.
void shoot(const std::string& file) {
    pond::Director& director = pond::Director::getInstance();
    director.drawScene();
    const std::string path = (std::filesystem::path(shots().folder) / file).string();
    if (!shots().renderer->writeScreenshot(path))
        std::fprintf(stderr, "playtest: could not write %s\n", path.c_str());
}

} // namespace

void ShootWorlds(const std::string& folder, int width, int height) {
    std::filesystem::create_directories(folder);
    shots().folder = folder;
    shots().renderer = pond::SdlRenderBackend::createOffscreen(width, height);
    shots().screen = {static_cast<float>(width), static_cast<float>(height)};
}

bool PrepareEngine(const std::string& folder) {
    // Absolute, so that no path made from it is resolved against the root a second time.
    std::error_code error;
    const std::filesystem::path assets = std::filesystem::absolute(folder, error);
    if (!std::filesystem::is_directory(assets / "data", error)) {
        std::fprintf(stderr, "playtest: no assets at %s (use --assets DIR)\n", folder.c_str());
        return false;
    }
    pond::FileUtils& files = pond::FileUtils::getInstance();
    files.setResourceRoot(assets.lexically_normal().string());
    files.setSearchPaths({"data", "textures/sd"});
    game::GameplayConfig::getInstance().load();
    l10n::LocalizationManager::instance().load(l10n::Language::English, true); // for the labels
    return true;
}

RunResult PlayRun(Player& player, unsigned seed, bool shoot) {
    pond::Director& director = pond::Director::getInstance();
    director.reset();
    director.setDesignWidth(1136.f);
    shoot = shoot && shots().renderer != nullptr;
    director.setFrameSize(shoot ? shots().screen : pond::Size{1136.f, 640.f});
    if (shoot) {
        director.setRenderBackend(shots().renderer.get());
        shots().renderer->setDesignSize(director.getWinSize());
    }
    // Pooled effects left by an earlier run would draw from the shared random engine in other
    // moments than fresh ones: every run starts with none, so a seed plays the same run alone.
    game::ParticleSystemPool::getInstance().reset();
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
    int world = 0;
    int enteredAt = 0;
    for (; frame < kFrameLimit && !run->isRunOver(); ++frame) {
        if (player.taps(*run, frame)) run->tryToJump();
        if (started < 0 && run->isStarted()) started = frame;
        const float timer = run->clock().get();
        const bool blocked = run->isInputBlocked();
        const float height = run->getFrog()->getPositionY();
        director.mainLoop(kStep);
        // A clock adds time, a crate blocks the taps, a fall puts the frog back up high.
        if (run->clock().get() > timer) ++result.clocks;
        if (run->isInputBlocked() && !blocked) ++result.crates;
        if (run->getFrog()->getPositionY() > height + kPutBackRise) ++result.falls;
        // The world whose islands the frog stands on (and whose backdrop it sees).
        const int now = run->course().getLaidWorldAt(run->getFrog()->getPositionX());
        if (now != world) {
            if (world > 0 && started >= 0)
                result.worldTimes.push_back(static_cast<float>(frame - started) * kStep);
            world = now;
            enteredAt = frame;
        }
        if (shoot && frame == enteredAt + kShotDelayFrames)
            playtest::shoot(std::to_string(seed) + "_world" + std::to_string(world) + ".png");
    }
    const float x = run->getFrog()->getPositionX();
    result.distance = scenes::PointsToDistance(x);
    result.world = scenes::GetWorldAt(run->course().getWorlds(), x);
    result.seconds = static_cast<float>(frame - std::max(started, 0)) * kStep;
    director.reset();
    director.setRenderBackend(nullptr);
    pond::AutoreleasePool::current().drain();
    return result;
}

} // namespace playtest
