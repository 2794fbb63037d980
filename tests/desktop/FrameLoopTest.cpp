#include "FrameLoop.h"
#include "GameLaunch.h"
#include "HeadlessRunner.h"
#include "InputRecorder.h"
#include "Json.h"
#include "testing/GameAssets.h"

#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kStep = 0.008333334; // the game's frame interval

// ---- the step clock ----

struct Tick {
    double now;
    std::uint64_t due;
};

// Runs the clock through `ticks` from a start at 0, stepping whatever is due; the steps run.
std::vector<std::uint64_t> DueAt(const std::vector<Tick>& ticks) {
    shell::StepClock clock(kStep, 0.1);
    clock.restart(0.0);
    std::vector<std::uint64_t> due;
    for (const Tick& tick : ticks) {
        due.push_back(clock.due(tick.now));
        for (std::uint64_t i = 0; i < due.back(); ++i)
            clock.stepped();
    }
    return due;
}

std::vector<std::uint64_t> Expected(const std::vector<Tick>& ticks) {
    std::vector<std::uint64_t> due;
    for (const Tick& tick : ticks)
        due.push_back(tick.due);
    return due;
}

TEST(StepClockTest, StepsOncePerIntervalThatHasPassed) {
    const std::vector<Tick> ticks{{0.005, 0}, {0.009, 1}, {0.0334, 3}, {0.0335, 0}, {0.051, 2}};
    EXPECT_EQ(DueAt(ticks), Expected(ticks));
}

TEST(StepClockTest, AStallCatchesUpATenthOfASecondAtMost) {
    // A two-second stall gives twelve steps; the time after it counts from where they ended.
    const std::vector<Tick> ticks{{0.009, 1}, {2.004, 12}, {2.004, 0}, {2.0085, 1}};
    EXPECT_EQ(DueAt(ticks), Expected(ticks));
}

TEST(StepClockTest, InputBelongsBeforeTheFirstStepThatBeginsAfterIt) {
    shell::StepClock clock(kStep, 0.1);
    clock.restart(10.0);
    ASSERT_EQ(clock.due(10.0 + 3.5 * kStep), 3u);
    EXPECT_DOUBLE_EQ(clock.nextStepStart(), 10.0);
    for (int i = 0; i < 3; ++i)
        clock.stepped();
    EXPECT_DOUBLE_EQ(clock.nextStepStart(), 10.0 + 3 * kStep);
    EXPECT_DOUBLE_EQ(clock.nextStepDue(), 10.0 + 4 * kStep);
}

// ---- whole sessions at several display rates ----

// One thing the player does, at a moment of real time.
struct Act {
    double at;
    shell::InputEvent event;
};

shell::InputEvent Touch(shell::InputEvent::Kind kind) {
    shell::InputEvent event;
    event.kind = kind;
    event.at = {300.f, 400.f};
    return event;
}

shell::InputEvent Key(bool pressed, pond::KeyCode key = pond::KeyCode::P) {
    shell::InputEvent event;
    event.kind = pressed ? shell::InputEvent::Kind::KeyPress : shell::InputEvent::Kind::KeyRelease;
    event.key = key;
    return event;
}

// P in the menu starts a run; then taps every 0.3 s, each held for a moment, at times that
// fall anywhere within a step (the first ones turn the pages of a first run's tutorial); then
// hands off while the time runs out, and Back declines the revive offer.
std::vector<Act> APlayersSession() {
    std::vector<Act> acts{{2.013, Key(true)}, {2.081, Key(false)}};
    for (int i = 0; i < 35; ++i) {
        const double at = 3.5 + 0.3 * i + 0.0007 * (i % 11);
        acts.push_back({at, Touch(shell::InputEvent::Kind::TouchDown)});
        acts.push_back({at + 0.046, Touch(shell::InputEvent::Kind::TouchUp)});
    }
    // Left alone, the frog falls and stands until its time (20 s and the few clocks of the
    // tapped stretch) runs out; Back then declines the revive.
    acts.push_back({66.004, Key(true, pond::KeyCode::Back)});
    acts.push_back({66.071, Key(false, pond::KeyCode::Back)});
    return acts;
}
constexpr double kSessionEnd = 69.0;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `body` in a child process (the game's singletons start fresh there); its exit status.
int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DisplayRateTest : public testing::Test {
protected:
    DisplayRateTest()
        : dir_(fs::path(testing::TempDir()) / ("frame_loop_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~DisplayRateTest() override { fs::remove_all(dir_); }

    shell::Options optionsFor(const std::string& name) const {
        shell::Options options;
        options.assetsDir = testing::AssetsDir().string();
        options.storePath = (dir_ / (name + ".db")).string();
        options.analyticsLog = (dir_ / (name + ".jsonl")).string();
        options.language = "en";
        options.seed = 11;
        return options;
    }

    // The session played in a window that shows `hz` frames a second, recorded as a script.
    int playInAWindow(int hz, const std::string& name) const {
        return InChild([&] {
            const shell::Options options = optionsFor(name);
            shell::GameLaunch launch(options);
            if (!launch.openLogs()) return 3;
            launch.installAudio(std::make_unique<pond::RecordingAudioBackend>());
            const auto renderer = pond::SdlRenderBackend::createOffscreen(1136, 640);
            pond::Director& director = pond::Director::getInstance();
            director.setRenderBackend(renderer.get());
            pond::Application* application = launch.launch({1136.f, 640.f});
            if (application == nullptr) return 4;
            return playFrames(hz, application, (dir_ / (name + ".script")).string());
        });
    }

    int playFrames(int hz, pond::Application* application, const std::string& script) const {
        std::FILE* out = std::fopen(script.c_str(), "w");
        if (out == nullptr) return 5;
        shell::InputRecorder recorder(out, static_cast<float>(kStep), "replay");
        const std::vector<Act> acts = APlayersSession();
        std::size_t next = 0;
        std::uint64_t shown = 0; // the display shows a frame every 1/hz s
        const auto now = [&] { return static_cast<double>(shown) / hz; };
        shell::FrameHooks hooks;
        hooks.now = now;
        hooks.collect = [&](shell::InputQueue& queue) {
            for (; next < acts.size() && acts[next].at <= now(); ++next) {
                queue.setTime(acts[next].at);
                queue.push(acts[next].event);
            }
            return now() < kSessionEnd;
        };
        hooks.draw = [&] { ++shown; };
        hooks.pause = [&](double) { ++shown; };
        hooks.rest = [](double) {}; // the display paces the frames
        shell::FrameLoop loop(application, std::move(hooks));
        loop.input().setListener(
            [&](const shell::InputEvent& e) { recorder.heard(e, loop.steps()); });
        loop.run();
        recorder.finish(loop.steps());
        std::fclose(out);
        return 0;
    }

    int replayHeadless(const std::string& script, const std::string& name) const {
        return InChild([&] {
            shell::Options options = optionsFor(name);
            options.mode = shell::Options::Mode::Headless;
            options.scriptPath = script;
            return shell::RunHeadless(options);
        });
    }

    std::string read(const std::string& file) const { return ReadAll(dir_ / file); }
    // The settings store as --print-settings shows it.
    std::string store(const std::string& name) const {
        pond::SettingsStore settings;
        if (!settings.open((dir_ / (name + ".db")).string())) return "(no store)";
        return shell::SettingsJson(settings.entries());
    }

    fs::path dir_;
};

// The script without its last line: the final wait is however long the window stayed open.
std::string WithoutLastLine(std::string text) {
    if (!text.empty()) text.pop_back();
    return text.substr(0, text.rfind('\n') + 1);
}

TEST_F(DisplayRateTest, TheSameInputsGiveTheSameGameAtAnyRateAndInTheirReplay) {
    std::string firstScript;
    for (const int hz : {30, 60, 120, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        const std::string window = "window" + std::to_string(hz);
        ASSERT_EQ(playInAWindow(hz, window), 0);
        const std::string script = read(window + ".script");
        if (firstScript.empty()) firstScript = script;
        EXPECT_EQ(WithoutLastLine(script), WithoutLastLine(firstScript));

        const std::string replay = "replay" + std::to_string(hz);
        ASSERT_EQ(replayHeadless((dir_ / (window + ".script")).string(), replay), 0);
        const std::string events = read(window + ".jsonl");
        EXPECT_NE(events.find("ride_result"), std::string::npos) << "the run never ended:\n"
                                                                 << events;
        EXPECT_EQ(read(replay + ".jsonl"), events);
        EXPECT_EQ(store(replay), store(window));
    }
}

} // namespace
