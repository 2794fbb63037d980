#include "GameLaunch.h"
#include "InputQueue.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "serialization/JsonText.h"

#include "testing/DiskFaults.h"
#include "testing/GameAssets.h"

#include <pond/audio/RecordingAudioBackend.h>
#include <pond/base/AutoreleasePool.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, pond::SettingsStore::Entry>;

int Frogbucks(const pond::SettingsStore& store) {
    const auto profile =
        serialization::deserialize<pond::ValueMap>(store.getStringForKey("profile").c_str());
    const auto found = profile.find("frogbucks");
    return found == profile.end() ? 0 : found->second.asInt();
}

// What a power cut at one moment would leave: the store's files as the disk holds them (writes
// not yet synced dropped), and which of the states the game saw was being written then.
struct Cut {
    fs::path folder;
    std::size_t state;
};

// The first-run journey played by the real game in this process, on a disk that keeps every
// write in a cache until it is synced. After every write, sync and truncation the files on disk
// are copied aside: each copy is a power cut at that moment.
class PowerCutTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) / ("dorvanel_power_cut_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "cuts");
        testing::setDiskFaults({});
    }
    void TearDown() override {
        testing::setDiskFaults({});
        pond::Director::getInstance().reset();
        pond::AutoreleasePool::current().drain();
        fs::remove_all(folder_);
    }

    // Copies what the disk holds now; called from inside the disk layer.
    void cut() {
        const Entries seen = pond::SettingsStore::getInstance().entries();
        if (seen != states_.back()) states_.push_back(seen);
        const fs::path to = folder_ / "cuts" / std::to_string(cuts_.size());
        fs::create_directories(to);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path file = folder_ / (std::string("store.db") + suffix);
            if (fs::exists(file)) fs::copy_file(file, to / file.filename());
        }
        cuts_.push_back({to, states_.size() - 1});
    }

    void play() {
        testing::DiskFaults disk;
        disk.holdUnsynced = true;
        disk.afterOperation = [this] { cut(); };
        testing::setDiskFaults(disk);
        shell::Options options;
        options.mode = shell::Options::Mode::Headless;
        options.storePath = (folder_ / "store.db").string();
        options.assetsDir = testing::AssetsDir().string();
        options.seed = 7;
        std::ifstream journey(DORVANEL_JOURNEY);
        std::stringstream text;
        text << journey.rdbuf();
        // Two runs in a row: the launch, the tutorial mark, and two ends of a run.
        const std::string once = text.str().substr(0, text.str().rfind("quit"));
        const shell::ParsedScript script = shell::ParseScript(once + once);
        ASSERT_FALSE(script.error);
        shell::GameLaunch launch(options);
        launch.installAudio(std::make_unique<pond::RecordingAudioBackend>(256));
        pond::Director::getInstance().setFixedStep(options.step);
        pond::Application* application = launch.launch({1136.f, 640.f});
        ASSERT_NE(application, nullptr);
        shell::InputQueue input;
        shell::ScriptRunner(input, application, options.step, nullptr).run(script.commands);
        finalState_ = pond::SettingsStore::getInstance().entries();
        EXPECT_TRUE(launch.finish());
        testing::setDiskFaults({});
    }

    fs::path folder_;
    std::vector<Entries> states_{Entries{}};
    std::vector<Cut> cuts_;
    Entries finalState_;
};

TEST_F(PowerCutTest, EveryCutLeavesTheLastCommittedStateOrTheOneBeingWritten) {
    ASSERT_NO_FATAL_FAILURE(play());
    // The launch, the tutorial mark and each run's end of time (its records, credit and
    // experience in one batch), beside the empty store.
    ASSERT_GE(states_.size(), 4u) << "the play saved hardly anything";
    EXPECT_EQ(states_.back(), finalState_);
    for (const Cut& cut : cuts_) {
        pond::SettingsStore store;
        testing::internal::CaptureStderr();
        store.open((cut.folder / "store.db").string());
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings, "") << cut.folder;
        const Entries onDisk = store.entries();
        const bool committed = onDisk == states_[cut.state];
        const bool before = cut.state > 0 && onDisk == states_[cut.state - 1];
        EXPECT_TRUE(committed || before)
            << "a cut at " << cut.folder.filename() << " of " << cuts_.size()
            << " left neither the state being written nor the one before it";
        EXPECT_EQ(store.getBoolForKey("firstLaunchReward"), Frogbucks(store) >= 5000)
            << "a cut at " << cut.folder.filename() << " split the first-launch reward";
    }
    std::printf("%zu power cuts tried over %zu saved states\n", cuts_.size(), states_.size());
}

} // namespace
