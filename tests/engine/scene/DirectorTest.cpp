/*
 * Steps the director through frames of chosen length and checks the window size, scene
 * replacement, fades, the stopped loop and timers. The fixture supplies a running scene, and
 * advance() moves time on by one frame. A replacement asked for in a test shows only after a later
 * frame, so the checks before and after advance() depend on their order.
 */
#include "testing/SceneFixture.h"

#include <pond/base/Create.h>
#include <pond/scene/Component.h>

#include <vector>

namespace {

class DirectorTest : public testing::SceneFixture {};

TEST_F(DirectorTest, FixedWidthPolicyDerivesTheHeightFromTheAspect) {
    director().setFrameSize({1920.f, 1080.f});
    // The width stays at 1136 and the height follows the frame: 1136 * 1080 / 1920 = 639, and for
    // the second frame 1136 * 768 / 1024 = 852.
    EXPECT_FLOAT_EQ(director().getWinSize().width, 1136.f);
    EXPECT_FLOAT_EQ(director().getWinSize().height, 639.f);
    director().setFrameSize({1024.f, 768.f});
    EXPECT_FLOAT_EQ(director().getWinSize().height, 852.f);
}

TEST_F(DirectorTest, AFadeSwapsScenesAfterItsDurationAndCleansUpTheOldOne) {
    pond::Scene* old = scene();
    // Keeps old alive for the isRunning() check made after the director has moved on to next.
    old->retain();
    int ticks = 0;
    old->schedule([&](float) { ++ticks; }, 0.f, "tick");
    pond::Scene* next = pond::Scene::create();
    director().replaceSceneWithFade(next, 0.4f);
    EXPECT_TRUE(next->isRunning());   // the new scene starts while it fades in
    // Three steps reach 0.3 s of the 0.4 s fade, so old is still the running scene; the fourth
    // step completes it.
    advanceFrames(3, 0.1f);
    EXPECT_EQ(director().getRunningScene(), old);
    advance(0.1f);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    const int ticksAtSwap = ticks;
    advance(0.1f);
    EXPECT_EQ(ticks, ticksAtSwap);   // cleaned up: its schedules are gone
    old->release();
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheEndOfTheFrame) {
    pond::Scene* next = pond::Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene());
    advance(0.01f);
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(DirectorTest, AStoppedLoopRunsNothingUntilStartedAgain) {
    int ticks = 0;
    scene()->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director().stopAnimation();
    advance(0.1f);
    EXPECT_EQ(ticks, 0);
    director().startAnimation();
    advance(0.1f);
    // One and not two: the frame that passed while the loop was stopped is not made up later.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ALongFrameFiresEveryElapsedIntervalOfATimer) {
    int fired = 0;
    scene()->schedule([&](float) { ++fired; }, 0.25f, "quarter");
    // A single frame of 1 s holds four intervals of 0.25 s, and the timer must fire for each of
    // them.
    advance(1.f);
    EXPECT_EQ(fired, 4);
    int once = 0;
    scene()->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    advanceFrames(10, 0.1f);
    EXPECT_EQ(once, 1);
}

TEST_F(DirectorTest, ACallbackMayUnscheduleItself) {
    int fired = 0;
    scene()->schedule([&](float) {
        ++fired;
        // The timer is removed from inside its own call, so just the first of the three frames
        // counts.
        scene()->unschedule("self");
    }, 0.f, "self");
    advanceFrames(3, 0.1f);
    EXPECT_EQ(fired, 1);
}

} // namespace

namespace {

class DirectorReplaceTest : public testing::SceneFixture {};

TEST_F(DirectorReplaceTest, AReplacementDuringAFadeIsNotUndoneWhenTheFadeEnds) {
    const pond::RefPtr<pond::Scene> faded = pond::Scene::create();
    director().replaceSceneWithFade(faded.get(), 0.4f);
    advance(0.1f);
    pond::Scene* replaced = pond::Scene::create();
    director().replaceScene(replaced);
    // The ten frames run well past the 0.4 s of the fade, so a swap to faded that was still
    // pending would show in the checks below.
    advanceFrames(10, 0.1f);
    EXPECT_EQ(director().getRunningScene(), replaced);
    EXPECT_FALSE(faded->isRunning());
}

} // namespace
