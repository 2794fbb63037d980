#include "ListeningSceneFixture.h"
#include "ScriptRunner.h"

#include <pond/platform/Application.h>
#include <pond/scene/EventDispatcher.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.f / 120.f;

// What the game heard, with the frame it heard it in.
struct Heard {
    std::string what;
    std::uint64_t frame;
    pond::Vec2 at{};
    float force = 0.f;
    float maxForce = 0.f;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.what << "@" << h.frame << " (" << h.at.x << ", " << h.at.y << ") " << h.force << "/"
        << h.maxForce;
}

class RecordingApp : public pond::Application {
public:
    explicit RecordingApp(std::vector<Heard>& log) : log_(log) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }

private:
    void note(const char* what) {
        log_.push_back({what, pond::Director::getInstance().getTotalFrames()});
    }
    std::vector<Heard>& log_;
};

class ScriptRunnerTest : public testing::ListeningSceneFixture {
protected:
    void heardTouch(const char* what, const pond::Touch* touch) override { note(what, touch); }
    void heardKey(pond::KeyCode, bool pressed) override {
        note(pressed ? "press" : "release", nullptr);
    }

    void note(const char* what, const pond::Touch* touch) {
        Heard h{what, director().getTotalFrames()};
        if (touch != nullptr) {
            h.at = touch->getLocationInView();
            h.force = touch->getCurrentForce();
            h.maxForce = touch->getMaxForce();
        }
        heard_.push_back(h);
    }

    std::uint64_t play(const std::string& text) {
        const shell::ParsedScript script = shell::ParseScript(text);
        EXPECT_FALSE(script.error);
        shell::InputQueue input;
        shell::ScriptRunner runner(input, &app_, kStep, nullptr);
        runner.run(script.commands);
        return runner.framesRun();
    }

    int count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard_)
            n += h.what == what;
        return n;
    }

    std::vector<Heard> heard_;
    RecordingApp app_{heard_};
};

TEST_F(ScriptRunnerTest, TapsOnFrameEdgesAllArrive) {
    // Waits of exactly one, two and three steps, and none at all, between taps.
    std::string script;
    const char* waits[] = {"0.008333333333", "0.0166666666667", "0.025", "0", "0.05"};
    constexpr int kTaps = 200;
    for (int i = 0; i < kTaps; ++i)
        script += "tap 10 20\nwait " + std::string(waits[i % 5]) + "\n";
    play(script);
    EXPECT_EQ(count("began"), kTaps);
    EXPECT_EQ(count("ended"), kTaps);
    // One frame apart: each down's up comes exactly one frame after it.
    for (std::size_t i = 0; i + 1 < heard_.size(); i += 2) {
        ASSERT_EQ(heard_[i].what, "began") << "event " << i;
        ASSERT_EQ(heard_[i + 1].what, "ended") << "event " << i + 1;
        EXPECT_EQ(heard_[i + 1].frame, heard_[i].frame + 1);
    }
}

TEST_F(ScriptRunnerTest, WaitsRunTheNearestWholeNumberOfSteps) {
    EXPECT_EQ(play("wait 1"), 120u);
    EXPECT_EQ(play("wait 0.025\nwait 0.025"), 6u);
    EXPECT_EQ(play("wait 0.004"), 0u);  // under half a step
    EXPECT_EQ(play("wait 0.0042"), 1u); // over half a step
    EXPECT_EQ(shell::ScriptRunner::FramesFor(3600.0, kStep), 432000u);
}

TEST_F(ScriptRunnerTest, InputWithinOneFrameArrivesInOrderAtTheNextFrame) {
    play("wait 0.025\ndown 1 2\nmove 3 4\nup 5 6\npress p\nrelease p\nwait 0.025");
    const std::vector<Heard> expected{{"began", 3, {1.f, 2.f}},
                                      {"moved", 3, {3.f, 4.f}},
                                      {"ended", 3, {5.f, 6.f}},
                                      {"press", 3},
                                      {"release", 3}};
    EXPECT_EQ(heard_, expected);
}

TEST_F(ScriptRunnerTest, InputAfterTheLastLineStillArrives) {
    EXPECT_EQ(play("tap 7 8"), 2u);
    EXPECT_EQ(count("ended"), 1);
}

TEST_F(ScriptRunnerTest, HardPressMovesInPlaceAtFullForce) {
    play("hard 30 40");
    const std::vector<Heard> expected{{"began", 0, {30.f, 40.f}, 0.f, 1.f},
                                      {"moved", 1, {30.f, 40.f}, 1.f, 1.f},
                                      {"ended", 2, {30.f, 40.f}, 1.f, 1.f}};
    EXPECT_EQ(heard_, expected);
}

TEST_F(ScriptRunnerTest, KeysAndFocusReachTheGameInScriptOrder) {
    play("key enter\nbackground\nwait 0.05\nforeground\nquit\nkey back");
    const std::vector<Heard> expected{
        {"press", 0}, {"release", 1}, {"background", 1}, {"foreground", 7}};
    EXPECT_EQ(heard_, expected);
}

TEST_F(ScriptRunnerTest, StopsWhenTheGameEnds) {
    EXPECT_EQ(play("wait 0.05"), 6u);
    director().end();
    EXPECT_EQ(play("wait 1\ntap 1 1"), 0u);
    EXPECT_EQ(count("began"), 0);
}

} // namespace
