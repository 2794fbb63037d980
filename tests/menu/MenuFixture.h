/*
 * Puts process-wide state back to a known start before a menu test and unhooks the test's own
 * objects afterwards, so that tests in one process don't inherit leftovers. The constructor
 * installs a recording audio backend and an event sink. A test then opens a menu with visit(),
 * lets time pass with frames(), and reads the outcome back through the label, dialog, sound and
 * event queries. TearDown() runs before the destructor, so the hooks are still in place while the
 * scene is taken down.
 */
#pragma once

#include "base/TreeUtils.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "game/Profile.h"
#include "game/ProfileStorage.h"
#include "l10n/LocalizationManager.h"
#include "platform/Analytics.h"
#include "scenes/LumbrackController.h"
#include "scenes/MainMenuController.h"
#include "scenes/MainMenuServices.h"
#include "sound/SoundPlayer.h"
#include "supersonic/MediationAgent.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/SimpleMessageDialog.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing {

// The menu as the game shows it: the build's assets, English, a fresh profile and store, sounds
// on a recording device and analytics events kept. visit() makes a menu the running scene, as
// the splash and the run do.
class MenuFixture : public SceneFixture {
protected:
    // Seconds in one step of frames(), so frames(60) plays half a second.
    static constexpr float kStep = 1.f / 120.f;

    MenuFixture() {
        testing::UseGameAssets();
        game::GameplayConfig::getInstance().load();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // The raw pointer is taken before the move, which leaves backend null. From then on the
        // engine owns the object and device merely looks into it.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        // Stored values outlive a test, so they are dropped before SoundPlayer::init() and the
        // profile reset below run.
        for (const char* key : {"SoundOn", "MusicOn", "tutorial", "profile", game::kRatedStoreKey,
                                game::kMainMenuOpenCounterStoreKey}) {
            store().deleteValueForKey(key);
        }
        SoundPlayer::currentSounds.clear();
        SoundPlayer::musicCurrent.clear();
        SoundPlayer::init();
        game::Profile::instance().replaceValues({});
        // The sink captures this, so the destructor has to remove it. Parameters are dropped; only
        // the name is kept.
        platform::Analytics::shared().setSink(
            [this](const std::string& name, const platform::Analytics::Params&) {
                events.push_back(name);
            });
        scenes::MainMenuController::skipInterstitial = true; // as when the program starts
    }

    // The body runs before the members are destroyed, so the sink is removed while events still
    // exists.
    ~MenuFixture() override {
        platform::Analytics::shared().setSink(nullptr);
        scenes::MenuServices::install(nullptr);
        supersonic::MediationAgent::install(nullptr);
        pond::AudioEngine::getInstance().setBackend(nullptr);
    }

    void TearDown() override {
        SceneFixture::TearDown();
        game::ParticleSystemPool::getInstance().reset();
    }

    static pond::SettingsStore& store() { return pond::SettingsStore::getInstance(); }

    // Returns null if the menu can't be created, leaving the running scene as it was. The step of
    // zero seconds gives the scene change a turn without using up game time.
    scenes::MainMenuController* visit() {
        scenes::MainMenuController* menu = scenes::MainMenuController::create();
        if (menu == nullptr) return nullptr;
        director().replaceScene(menu->getScene());
        advance(0.f);
        return menu;
    }

    void frames(int count) { advanceFrames(count, kStep); }

    bool runIsShown() const {
        const pond::Scene* running = pond::Director::getInstance().getRunningScene();
        return running && running->getComponent<scenes::LumbrackController>() != nullptr;
    }

    // The message box open on the menu, or null.
    static ui::SimpleMessageDialog* openMessage(const scenes::MainMenuController* menu) {
        // Only direct children are searched, and the first dialog found wins.
        for (pond::Node* child : menu->getOwner()->getChildren()) {
            if (auto* dialog = child->getComponent<ui::SimpleMessageDialog>()) return dialog;
        }
        return nullptr;
    }

    // A missing label gives a marker instead of a null access: asking for "coins" yields "<no
    // label coins>", which a failed comparison then prints.
    static std::string text(const scenes::MainMenuController* menu, const std::string& label) {
        const auto* found = treeutils::Node::Find<pond::Label>(menu->getOwner(), label);
        return found ? found->getString() : "<no label " + label + ">";
    }

    // Matches the end of the path, so the folder in front doesn't matter, while the sfx/ part
    // keeps "hop" from also counting sfx/bighop.wav.
    long played(const std::string& id) const {
        const std::string file = "sfx/" + id + ".wav";
        return std::count_if(
            device->calls().begin(), device->calls().end(), [&](const pond::AudioCall& call) {
                return call.op == pond::AudioCall::Op::PlayEffect && call.file.ends_with(file);
            });
    }

    long logged(const std::string& event) const {
        return std::count(events.begin(), events.end(), event);
    }

    pond::RecordingAudioBackend* device = nullptr;
    std::vector<std::string> events;
};

} // namespace testing
