#pragma once

#include "base/TreeUtils.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "game/Profile.h"
#include "scenes/LumbrackController.h"
#include "sound/SoundPlayer.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace testing {

// The game's own assets (the build's resource root), a fresh profile and settings store (but
// for the tutorial, already seen), sounds on a recording device, and the authored tuning unless
// a test gives its own. Frames are
// 1/120 s, as the game runs them.
class RunFixture : public SceneFixture {
protected:
    static constexpr float kStep = 1.f / 120.f;

    RunFixture() {
        pond::FileUtils& files = pond::FileUtils::getInstance();
        files.setResourceRoot(assetsDir().string());
        files.setSearchPaths({"data", "textures/sd"});
        game::GameplayConfig::getInstance().load();
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        pond::SettingsStore& store = pond::SettingsStore::getInstance();
        for (const char* key : {"SoundOn", "MusicOn", "tutorial", "profile"})
            store.deleteValueForKey(key);
        store.setBoolForKey("tutorial", true); // a player who has seen it; tutorial tests forget it
        SoundPlayer::currentSounds.clear();
        SoundPlayer::init();
        game::Profile::instance().replaceValues({});
    }

    ~RunFixture() override {
        pond::AudioEngine::getInstance().setBackend(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(configDir(), ignored);
    }

    void TearDown() override {
        SceneFixture::TearDown();
        runScene_.reset();
        game::ParticleSystemPool::getInstance().reset();
    }

    static std::filesystem::path assetsDir() { return testing::AssetsDir(); }
    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(DORVANEL_RUN_FIXTURES) / name;
    }

    // Tuning of the test's own, found before the authored file.
    void useConfig(const std::string& json) {
        useFile("gameplay_config.json", json);
        game::GameplayConfig::getInstance().load();
    }
    // A data file of the test's own, found before the game's file of that name.
    void useFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(configDir());
        std::ofstream(configDir() / name) << text;
        pond::FileUtils::getInstance().setSearchPaths(
            {configDir().string(), "data", "textures/sd"});
    }

    // A run made as the menu makes one, its scene running after one frame. The scene is kept
    // alive after it has been replaced, so that a test can still look at it.
    scenes::LumbrackController* startRun() {
        scenes::LumbrackController* run = scenes::LumbrackController::create();
        if (run == nullptr) return nullptr;
        runScene_ = run->getScene();
        director().replaceScene(run->getScene());
        advance(0.f);
        return run;
    }
    // Lets the last run's scene go once the director is done with it.
    void releaseRun() { runScene_.reset(); }
    void frames(int count) { advanceFrames(count, kStep); }
    // Frames until `done` holds (at most `limit`); false when it never does.
    template <class Done> bool framesUntil(Done done, int limit = 2400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            advance(kStep);
        }
        return done();
    }

    std::string labelText(const std::string& name) const {
        const auto* label = treeutils::Node::Find<pond::Label>(
            pond::Director::getInstance().getRunningScene(), name);
        return label ? label->getString() : "<no label " + name + ">";
    }

    long played(const std::string& id) const {
        return std::count_if(device->calls().begin(), device->calls().end(),
                             [&](const pond::AudioCall& call) {
                                 return call.op == pond::AudioCall::Op::PlayEffect &&
                                        std::filesystem::path(call.file).stem() == id;
                             });
    }

    static int profileInt(const std::string& key) {
        return game::Profile::instance().getValue<int>(key, 0);
    }

    pond::RecordingAudioBackend* device = nullptr;

private:
    pond::RefPtr<pond::Scene> runScene_;

    static std::filesystem::path configDir() {
        return std::filesystem::temp_directory_path() /
               ("dorvanel-run-" + std::to_string(::getpid()));
    }
};

} // namespace testing
