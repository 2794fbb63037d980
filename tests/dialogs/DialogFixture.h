/*
 * Puts a dialog test on top of process-wide singletons and gives it control of what they report.
 * The constructor empties the saved settings and the profile, then installs a recording audio
 * backend, an analytics sink and a fake ad agent; the destructor takes those three out again.
 * Tests act through the click and video helpers, let time pass with frames(), and read the outcome
 * from the profile, `device`, `events` and `ads`. Starting values such as the balance or ad
 * availability must be set before a dialog opens if its opening state depends on them.
 */
#pragma once

#include "base/TreeUtils.h"
#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "platform/Analytics.h"
#include "sound/SoundPlayer.h"
#include "supersonic/FakeMediationAgent.h"
#include "testing/DialogLookup.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing {

// A dialog on the game's own documents and assets, in English, over a fresh profile, with
// sounds on a recording device, analytics events kept with their parameters, and an ad service
// of the test's own (a video available, nothing capped; a shown video waits for the test).
class DialogFixture : public SceneFixture {
protected:
    // At 120 steps a second, frames(30) covers a quarter of a second.
    static constexpr float kStep = 1.f / 120.f;
    using Event = std::pair<std::string, platform::Analytics::Params>;

    DialogFixture() {
        testing::UseGameAssets();
        game::GameplayConfig::getInstance().load();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        // Taken before the move: afterwards `backend` is null and the engine owns the object,
        // leaving `device` as a borrowed pointer.
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        for (const char* key : {"SoundOn", "MusicOn", "profile"})
            pond::SettingsStore::getInstance().deleteValueForKey(key);
        SoundPlayer::currentSounds.clear();
        SoundPlayer::init();
        game::Profile::instance().replaceValues({});
        // The sink captures `this`, so it must not outlive the fixture.
        platform::Analytics::shared().setSink(
            [this](const std::string& name, const platform::Analytics::Params& params) {
                events.emplace_back(name, params);
            });
        supersonic::MediationAgent::install(&ads);
    }

    // This body runs before the members are destroyed, so the agent and the sink are detached
    // while `ads` and `events` still exist.
    ~DialogFixture() override {
        supersonic::MediationAgent::install(nullptr);
        platform::Analytics::shared().setSink(nullptr);
        pond::AudioEngine::getInstance().setBackend(nullptr);
    }

    void frames(int count) { advanceFrames(count, kStep); }

    static void setBalance(int frogbucks) {
        game::Profile::instance().setValue<int>(game::Profile::FrogbucksKey, frogbucks);
    }
    static int balance() {
        return game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0);
    }

    // Clicks the named button under `root` as a finished touch does.
    static void click(pond::Node* root, const std::string& name) {
        // A missing button ends this helper but not the calling test, which goes on with a failure
        // recorded. The handlers are called directly, without looking at visibility, so a hidden
        // button can be clicked too.
        ui::Button* button = treeutils::Node::Find<ui::Button>(root, name);
        ASSERT_NE(button, nullptr) << name;
        button->touchEnded(button);
        button->clicked(button);
    }
    // Walks up past `root` to the topmost parent, since a hidden ancestor hides the node as well.
    // A name that is not found skips the loop and gives false.
    static bool shown(pond::Node* root, const std::string& name) {
        for (pond::Node* node = treeutils::Node::Find(root, name); node; node = node->getParent())
            if (!node->isVisible()) return false;
        return treeutils::Node::Find(root, name) != nullptr;
    }
    static std::string text(pond::Node* root, const std::string& name) {
        const auto* label = treeutils::Node::Find<pond::Label>(root, name);
        return label ? label->getString() : "<no label " + name + ">";
    }

    // Delivers a rewarded-video event to the listener registered now, as the service would.
    template <class Call> void videoEvent(Call call) {
        supersonic::MediationAgent::PostRewardedVideoEvent(call);
        advance(0.f);
    }
    void reward() {
        videoEvent([](supersonic::RewardedVideoListener& l) {
            l.onRewardedVideoAdRewarded("DefaultRewardedVideo", "coins", 1);
        });
    }
    void videoClosed() {
        videoEvent([](supersonic::RewardedVideoListener& l) { l.onRewardedVideoAdClosed(); });
    }

    long played(const std::string& id) const {
        // The folder is part of the suffix, so played("rank") does not count "sfx/new_rank.wav",
        // while whatever path stands before "sfx/" is ignored.
        const std::string file = "sfx/" + id + ".wav";
        return std::count_if(
            device->calls().begin(), device->calls().end(), [&](const pond::AudioCall& call) {
                return call.op == pond::AudioCall::Op::PlayEffect && call.file.ends_with(file);
            });
    }
    // The parameters of every logged event of that name, in order.
    std::vector<platform::Analytics::Params> logged(const std::string& name) const {
        std::vector<platform::Analytics::Params> found;
        for (const auto& [event, params] : events)
            if (event == name) found.push_back(params);
        return found;
    }

    supersonic::FakeMediationAgent ads;
    pond::RecordingAudioBackend* device = nullptr;
    std::vector<Event> events;
};

} // namespace testing
