/*
 * Plays short text scripts through the real parser and runner, then compares what the game heard
 * with an expected log. Touches and keys come in through the fixture's hooks and background and
 * foreground through the application object, and they share one vector, so its order is the order
 * of arrival across both paths. An entry is stamped with the director's total frame count, and at
 * 120 steps a second a script time converts to a frame by hand: 0.025 s is 3 steps. The recording
 * test also sends the recorder's output back through the same path.
 */
#include "ScriptRunner.h"
#include "InputRecorder.h"
#include "ListeningSceneFixture.h"

#include <pond/platform/Application.h>
#include <pond/scene/EventDispatcher.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.f / 120.f;

// What the game heard, with the frame it heard it in.
struct Heard {
    // Equality is defaulted, so positions and forces are compared exactly, with no tolerance. Keys
    // and focus changes keep the zero defaults, which is why their expected entries give just a
    // name and a frame.
    std::string what;
    std::uint64_t frame;
    pond::Vec2 at{};
    float force = 0.f;
    float maxForce = 0.f;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints readable
// entries such as "began@3 (1, 2) 0/0" instead of raw bytes.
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
    // A reference to the fixture's log, not a copy: focus changes must interleave with touches and
    // keys in one sequence.
    std::vector<Heard>& log_;
};

class ScriptRunnerTest : public testing::ListeningSceneFixture {
protected:
    void heardTouch(const char* what, const pond::Touch* touch) override { note(what, touch); }
    void heardKey(pond::KeyCode, bool pressed) override {
        note(pressed ? "press" : "release", nullptr);
    }

    // Keys pass null and leave position and force at zero. A touch is read here, during the
    // callback, so the log keeps values and no pointer to the touch.
    void note(const char* what, const pond::Touch* touch) {
        Heard h{what, director().getTotalFrames()};
        if (touch != nullptr) {
            h.at = touch->getLocationInView();
            h.force = touch->getCurrentForce();
            h.maxForce = touch->getMaxForce();
        }
        heard_.push_back(h);
    }

    // Returns the frames this one run took, not the director's running total, so a second call in
    // the same test starts again from zero. A parse error fails the test but does not stop the
    // run, because ASSERT cannot be used in a function that returns a value.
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

    // Must stay above app_, which is built with a reference to it: members are constructed in this
    // order and destroyed in reverse.
    std::vector<Heard> heard_;
    RecordingApp app_{heard_};
};

TEST_F(ScriptRunnerTest, TapsOnFrameEdgesAllArrive) {
    // Waits of exactly one, two and three steps, and none at all, between taps.
    std::string script;
    // At 120 steps a second these are 1, 2, 3, 0 and 6 steps. The zero is the hard case: the next
    // tap is read while the previous one may still owe its release, and the two must not merge or
    // swap.
    const char* waits[] = {"0.008333333333", "0.0166666666667", "0.025", "0", "0.05"};
    constexpr int kTaps = 200;
    for (int i = 0; i < kTaps; ++i)
        script += "tap 10 20\nwait " + std::string(waits[i % 5]) + "\n";
    play(script);
    EXPECT_EQ(count("began"), kTaps);
    EXPECT_EQ(count("ended"), kTaps);
    // One frame apart: each down's up comes exactly one frame after it.
    for (std::size_t i = 0; i + 1 < heard_.size(); i += 2) {
        // ASSERT rather than EXPECT, since after one lost event the pairs would be out of step and
        // every later message would mislead.
        ASSERT_EQ(heard_[i].what, "began") << "event " << i;
        ASSERT_EQ(heard_[i + 1].what, "ended") << "event " << i + 1;
        EXPECT_EQ(heard_[i + 1].frame, heard_[i].frame + 1);
    }
}

// Each wait is rounded by itself: 0.004 s is 0.48 of a step and gives 0, 0.0042 s is 0.504 and
// gives 1. Rounding matters for long waits too. As a float, kStep lies slightly above 1/120, so
// 3600 divided by it falls just short of 432000, and cutting off the fraction would lose a frame.
TEST_F(ScriptRunnerTest, WaitsRunTheNearestWholeNumberOfSteps) {
    EXPECT_EQ(play("wait 1"), 120u);
    EXPECT_EQ(play("wait 0.025\nwait 0.025"), 6u);
    EXPECT_EQ(play("wait 0.004"), 0u);  // under half a step
    EXPECT_EQ(play("wait 0.0042"), 1u); // over half a step
    EXPECT_EQ(shell::ScriptRunner::FramesFor(3600.0, kStep), 432000u);
}

// The first wait runs frames 0, 1 and 2, so everything up to the second wait is heard at frame 3.
// A down, move and up in one frame must stay three events.
TEST_F(ScriptRunnerTest, InputWithinOneFrameArrivesInOrderAtTheNextFrame) {
    play("wait 0.025\ndown 1 2\nmove 3 4\nup 5 6\npress p\nrelease p\nwait 0.025");
    const std::vector<Heard> expected{{"began", 3, {1.f, 2.f}},
                                      {"moved", 3, {3.f, 4.f}},
                                      {"ended", 3, {5.f, 6.f}},
                                      {"press", 3},
                                      {"release", 3}};
    EXPECT_EQ(heard_, expected);
}

// The script has no wait, so the runner itself must keep stepping until its input is delivered:
// one frame for the down and one for the up.
TEST_F(ScriptRunnerTest, InputAfterTheLastLineStillArrives) {
    EXPECT_EQ(play("tap 7 8"), 2u);
    EXPECT_EQ(count("ended"), 1);
}

// The down arrives with force 0 out of 1, and full force comes with a move at the same point one
// frame later. The release follows on the third frame, still at full force.
TEST_F(ScriptRunnerTest, HardPressMovesInPlaceAtFullForce) {
    play("hard 30 40");
    const std::vector<Heard> expected{{"began", 0, {30.f, 40.f}, 0.f, 1.f},
                                      {"moved", 1, {30.f, 40.f}, 1.f, 1.f},
                                      {"ended", 2, {30.f, 40.f}, 1.f, 1.f}};
    EXPECT_EQ(heard_, expected);
}

// Spelled out step by step, the down and move share frame 0, unlike the single hard command. The
// wait of 0.0084 s is 1.008 steps, so the up lands on frame 1.
TEST_F(ScriptRunnerTest, AHardFingerStepByStepPressesAtFullForce) {
    play("down 30 40 hard\nmove 31 40 hard\nwait 0.0084\nup 31 41 hard");
    const std::vector<Heard> expected{{"began", 0, {30.f, 40.f}, 0.f, 1.f},
                                      {"moved", 0, {31.f, 40.f}, 1.f, 1.f},
                                      {"ended", 1, {31.f, 41.f}, 1.f, 1.f}};
    EXPECT_EQ(heard_, expected);
}

// What a window session heard, written by the recorder and played back: the same input at the
// same frames, to the last bit of every position.
TEST_F(ScriptRunnerTest, ARecordingPlaysBackAsTheInputItRecorded) {
    using Kind = shell::InputEvent::Kind;
    const auto touch = [](Kind kind, float x, float y, float force, float maxForce) {
        shell::InputEvent e;
        e.kind = kind;
        e.at = {x, y};
        e.force = force;
        e.maxForce = maxForce;
        return e;
    };
    const auto key = [](Kind kind) {
        shell::InputEvent e;
        e.kind = kind;
        e.key = pond::KeyCode::Enter;
        return e;
    };
    // Frame numbers are absolute. The pairs at frames 5 and 44 check that events in one frame keep
    // their order, and coordinates such as 300.33334f need enough written digits to read back as
    // the same float.
    const std::vector<std::pair<std::uint64_t, shell::InputEvent>> session{
        {0, key(Kind::KeyPress)},
        {1, key(Kind::KeyRelease)},
        {5, touch(Kind::TouchDown, 300.33334f, 0.1f, 0.f, 0.f)},
        {5, touch(Kind::TouchUp, 300.33334f, 0.1f, 0.f, 0.f)},
        {44, touch(Kind::TouchDown, 1135.9999f, 639.5f, 0.f, 1.f)},
        {44, touch(Kind::TouchMove, 1135.9999f, 639.5f, 1.f, 1.f)},
        {60000, touch(Kind::TouchUp, 12.f, 13.f, 1.f, 1.f)},
        {440000, key(Kind::KeyPress)}}; // over an hour later: two waits
    std::FILE* text = std::tmpfile();
    ASSERT_NE(text, nullptr);
    shell::InputRecorder recorder(text, kStep, "replay");
    for (const auto& [frame, event] : session)
        recorder.heard(event, frame);
    // Ends the session ten frames after the last key, and playback must run that silent tail as
    // well, hence 440010 frames below.
    recorder.finish(440010);
    // The stream was just written, and C requires a reposition or flush before reading from it.
    std::rewind(text);
    std::string script;
    for (int c = std::fgetc(text); c != EOF; c = std::fgetc(text))
        script += static_cast<char>(c);
    std::fclose(text);

    EXPECT_EQ(play(script), 440010u);
    const std::vector<Heard> expected{{"press", 0},
                                      {"release", 1},
                                      {"began", 5, {300.33334f, 0.1f}},
                                      {"ended", 5, {300.33334f, 0.1f}},
                                      {"began", 44, {1135.9999f, 639.5f}, 0.f, 1.f},
                                      {"moved", 44, {1135.9999f, 639.5f}, 1.f, 1.f},
                                      {"ended", 60000, {12.f, 13.f}, 1.f, 1.f},
                                      {"press", 440000}};
    EXPECT_EQ(heard_, expected) << script;
}

// The key takes two frames, so the background change is logged at frame 1 after the release. Six
// steps of waiting then put the foreground at 7. The back key after quit must leave no trace.
TEST_F(ScriptRunnerTest, KeysAndFocusReachTheGameInScriptOrder) {
    play("key enter\nbackground\nwait 0.05\nforeground\nquit\nkey back");
    const std::vector<Heard> expected{
        {"press", 0}, {"release", 1}, {"background", 1}, {"foreground", 7}};
    EXPECT_EQ(heard_, expected);
}

// Once the director has ended, a new run takes no frame at all, even for a script that begins with
// a wait, and its tap is not delivered.
TEST_F(ScriptRunnerTest, StopsWhenTheGameEnds) {
    EXPECT_EQ(play("wait 0.05"), 6u);
    director().end();
    EXPECT_EQ(play("wait 1\ntap 1 1"), 0u);
    EXPECT_EQ(count("began"), 0);
}

} // namespace
