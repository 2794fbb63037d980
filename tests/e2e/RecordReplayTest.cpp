// A session played in a real window on a virtual display, recorded, and replayed headless.
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

using testing::Start;
using testing::Stop;
using testing::VirtualDisplay;

class RecordReplayTest : public testing::Test {
protected:
    RecordReplayTest()
        : dir_(fs::path(testing::TempDir()) / ("dorvanel_record_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~RecordReplayTest() override { fs::remove_all(dir_); }

    // Runs a command line in the test's folder; the exit status.
    int shell(const std::string& command) const {
        const int raw = std::system(("cd '" + dir_.string() + "' && " + command).c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string read(const std::string& name) const { return ReadAll(dir_ / name); }
    // Waits (`tenths` of a second at most) until the file `name` holds `text`.
    bool waitFor(const std::string& name, const std::string& text, int tenths = 600) const {
        for (int i = 0; i < tenths; ++i, std::this_thread::sleep_for(100ms))
            if (read(name).find(text) != std::string::npos) return true;
        return false;
    }
    // Waits (three seconds at most) until the file `name` has grown past `size` bytes: the game
    // has answered what was sent to it.
    bool waitForGrowth(const std::string& name, std::size_t size) const {
        for (int i = 0; i < 30; ++i, std::this_thread::sleep_for(100ms))
            if (read(name).size() > size) return true;
        return false;
    }

    fs::path dir_;
};

// The seed a recording says it was played with; empty when it names none.
std::string SeedOf(const std::string& recording) {
    const std::size_t at = recording.find("--seed ");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 7;
    return recording.substr(from, recording.find(' ', from) - from);
}

TEST_F(RecordReplayTest, ARecordedWindowSessionReplaysHeadlessToTheSameStoreAndEvents) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const VirtualDisplay display(dir_ / "xvfb.txt");
    ASSERT_FALSE(display.name().empty()) << read("xvfb.txt");
    setenv("DISPLAY", display.name().c_str(), 1);
    const pid_t game = Start({DORVANEL_BINARY, "--record", (dir_ / "session.txt").string(),
                              "--store", (dir_ / "window.db").string(), "--lang", "en",
                              "--analytics-log", (dir_ / "window.jsonl").string(), "--audio-log",
                              (dir_ / "window-audio.jsonl").string()},
                             dir_ / "game.txt");
    // The menu comes after the splash (its music tells when); P starts a run, whose first clicks
    // turn the tutorial's pages; then a click sets the frog running, and more clicks make it
    // jump until the window is closed in the run. Each key and click waits for the game to
    // answer it in its logs (a sound, an event), never for a length of time.
    ASSERT_EQ(shell("xdotool search --sync --name Dorvanel >window.id"), 0)
        << display.name() << ": " << read("xvfb.txt") << read("game.txt");
    const std::string window = "$(head -n 1 window.id)";
    ASSERT_TRUE(waitFor("window-audio.jsonl", "menu.mp3")) << read("game.txt");
    // P until the run's music plays: a busy machine may still be fading into the menu.
    bool running = false;
    for (int i = 0; i < 20 && !running; ++i) {
        EXPECT_EQ(shell("xdotool key --window " + window + " p"), 0);
        running = waitFor("window-audio.jsonl", "game.mp3", 10);
    }
    ASSERT_TRUE(running) << read("game.txt");
    const auto click = [&] {
        const std::size_t heard = read("window-audio.jsonl").size();
        EXPECT_EQ(shell("xdotool mousemove --window " + window + " 300 300 click 1"), 0);
        return waitForGrowth("window-audio.jsonl", heard);
    };
    for (int i = 0; i < 12 && read("window.jsonl").find("ride_started") == std::string::npos; ++i)
        click();
    ASSERT_NE(read("window.jsonl").find("ride_started"), std::string::npos) << read("game.txt");
    for (int jump = 0; jump < 6; ++jump)
        EXPECT_TRUE(click()) << "a jump was not heard";
    EXPECT_EQ(Stop(game), 0) << read("game.txt");

    const std::string recording = read("session.txt");
    const std::string seed = SeedOf(recording);
    ASSERT_FALSE(seed.empty()) << recording;
    ASSERT_EQ(shell("'" DORVANEL_BINARY "' --headless --script session.txt --seed " + seed +
                    " --lang en --store replay.db --analytics-log replay.jsonl"
                    " --audio-log replay-audio.jsonl >replay.txt 2>&1"),
              0)
        << read("replay.txt");
    EXPECT_NE(read("window.jsonl").find("ride_started"), std::string::npos) << recording;
    EXPECT_EQ(read("replay.jsonl"), read("window.jsonl"));
    ASSERT_EQ(shell("'" DORVANEL_BINARY "' --print-settings --store window.db >window.txt"), 0);
    ASSERT_EQ(shell("'" DORVANEL_BINARY "' --print-settings --store replay.db >replay.txt"), 0);
    EXPECT_EQ(read("replay.txt"), read("window.txt"));
    EXPECT_NE(read("replay.txt").find("\"tutorial\":true"), std::string::npos);
    // The window may have no sound device; both runs still played the run's music.
    for (const char* log : {"window-audio.jsonl", "replay-audio.jsonl"})
        EXPECT_NE(read(log).find("\"op\":\"music\""), std::string::npos) << log;
}

} // namespace
