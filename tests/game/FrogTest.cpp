/*
 * Puts a frog into a small world of hand-placed boxes and checks how it lands, jumps, runs, falls,
 * hits its head and pauses. Most tests place boxes first, step until the frog has landed, then
 * call its methods and read back its speed, grounds, sounds, sprite frame and running animation.
 * That landing has to come first, because a jump before it does nothing. The speed tests place no
 * box and look at the horizontal speed alone.
 */
#include "WorldFixture.h"

#include "game/Crate.h"
#include "game/Frogbucks.h"
#include "testing/CaseNames.h"

#include <pond/particles/ParticleSystem.h>

#include <gtest/gtest.h>

namespace {

using game::Collider;
using game::Frog;
using game::GameplayConfig;
using pond::Rect;

class FrogTest : public testing::WorldFixture {
protected:
    // Both trails of the frog emit.
    static bool trailsOn(const Frog* frog) {
        // Each active trail adds one. False therefore means "not both": it is also the answer
        // while a single trail still emits.
        int active = 0;
        for (const pond::Node* child : frog->getSprite()->getChildren())
            if (auto* trail = dynamic_cast<const pond::ParticleSystem*>(child)) active += trail->isActive();
        return active == 2;
    }
};

// ---- landing ----

class LandingTest : public FrogTest, public testing::WithParamInterface<const char*> {};

// Runs once for each kind of support, and the same landing rules must hold for all of them.
TEST_P(LandingTest, LandsFlushWithVyZeroAndNoSecondEnter) {
    Collider* ground = box(GetParam(), {0.f, 0.f, 600.f, 100.f});
    Frog* frog = addFrog({200.f, 100.f + 37.3f});   // the fall ends inside a step, not on one
    // Set before the fall, so that this landing plays the "respawn" sound counted below.
    frog->setRespawning(true);
    ASSERT_TRUE(stepUntilLanded(frog));
    EXPECT_NEAR(feet(frog), 100.f, 1e-3f);
    EXPECT_FLOAT_EQ(vy(frog), 0.f);
    EXPECT_EQ(frog->getGrounds(), std::vector<Collider*>{ground});
    EXPECT_TRUE(frog->canJump());
    EXPECT_EQ(played("respawn"), 1);
    EXPECT_EQ(runningAnimation(frog), nullptr);   // "land", then the idle loop of a standing frog
    // The frog rests on its support for 120 more steps. The enter count must stay at one, so a
    // resting contact is not reported anew in each step.
    step(120);
    EXPECT_EQ(counter(ground)->enters, 1);
    EXPECT_EQ(counter(ground)->leaves, 0);
    EXPECT_EQ(frog->getGrounds().size(), 1u);
    EXPECT_TRUE(shownFrame(frog->getSprite()).starts_with("idle_"));
    // A support without a crate gives null here and skips the check. Where there is one, landing
    // on top must leave it whole.
    if (auto* crate = dynamic_cast<game::Crate*>(ground->getOwner()->getComponent("obstacle"))) {
        EXPECT_TRUE(crate->isIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(Supports, LandingTest, testing::Values("ground", "platform", "obstacles"),
    casenames::ByValue());

TEST_F(FrogTest, ARunningLandingRidesAndAStepOntoTheNextBoxIsNoLanding) {
    box("ground", {0.f, 0.f, 400.f, 100.f});
    // Starts exactly where the first box ends, at x 400, so the frog crosses a seam without a gap.
    Collider* next = box("ground", {400.f, 0.f, 2000.f, 100.f});
    Frog* frog = addFrog({100.f, 100.f});
    ASSERT_TRUE(stepUntilLanded(frog));
    frog->startMovement();
    EXPECT_TRUE(loopRunning("ride"));
    EXPECT_TRUE(trailsOn(frog));
    step(30);
    EXPECT_TRUE(shownFrame(frog->getSprite()).starts_with("ride_"));
    // Ends once the frog's left edge reaches 400 and nothing of it is over the first box. The
    // limit of 120 steps ends the loop for a frog that gets stuck, and the next check then fails.
    for (int i = 0; i < 120 && frog->getCollider()->getBoundingBox().getMinX() < 400.f; ++i) step();
    EXPECT_EQ(frog->getGrounds(), std::vector<Collider*>{next});
    EXPECT_TRUE(shownFrame(frog->getSprite()).starts_with("ride_"));   // no "land" at the seam
    // The sound from startMovement() is the one allowed; a ride restarted at the seam would make
    // it two.
    EXPECT_EQ(played("ride"), 1);
}

// ---- jumps ----

struct JumpCase {
    const char* name;
    // Just tells whether the perk is activated: the activating call takes no number, so the value
    // has to agree with what the frog grants.
    int charges;
    int landings;     // ground-to-ground sequences
    int taps;         // taps in each sequence
    std::vector<std::string> sounds;
    // The charges left after each third jump, in order. Activating the perk is expected to make no
    // call.
    std::vector<int> listenerCalls;
};

class JumpRulesTest : public FrogTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(JumpRulesTest, JumpsAllowedBetweenLandings) {
    const JumpCase c = GetParam();
    box("ground", {-1000.f, 0.f, 4000.f, 100.f});
    Frog* frog = addFrog({100.f, 100.f});
    std::vector<int> calls;
    frog->setTrampolineChargesListener([&](int left) { calls.push_back(left); });
    frog->jump();   // before the first landing: nothing
    EXPECT_TRUE(sounds().empty());
    ASSERT_TRUE(stepUntilLanded(frog));
    if (c.charges > 0) frog->activatePerkTrampoline();
    ASSERT_TRUE(stepUntilLanded(frog));   // the charges count from the next landing
    // Reports the ground under the frog once more by hand, which serves as the landing after the
    // activation without a real fall.
    frog->groundEnter(frog->getGrounds().front());
    const float speeds[] = {GameplayConfig::FirstJumpSpeed, GameplayConfig::SecondJumpSpeed,
                            GameplayConfig::ThirdJumpSpeed};
    for (int landing = 0; landing < c.landings; ++landing) {
        for (int tap = 0; tap < c.taps; ++tap) {
            // An accepted tap plays a sound, so a longer list tells it from a refused one. The
            // accepted tap must set exactly its own speed, while a refused one must leave vy below
            // the first jump's speed.
            const std::size_t before = sounds().size();
            frog->jump();
            if (sounds().size() > before) EXPECT_FLOAT_EQ(vy(frog), speeds[tap] * kW) << tap;
            else EXPECT_LT(vy(frog), speeds[0] * kW);
            step(6);
        }
        ASSERT_TRUE(stepUntilLanded(frog));
    }
    std::vector<std::string> jumps;
    for (const std::string& id : sounds())
        if (id.starts_with("jump_")) jumps.push_back(id);
    EXPECT_EQ(jumps, c.sounds);
    EXPECT_EQ(calls, c.listenerCalls);
}

// In ChargesRunOut the first three sequences spend a charge each, leaving 2, 1 and 0. The fourth
// has none, so its third tap is silent and the list ends with "jump_2".
INSTANTIATE_TEST_SUITE_P(
    Charges, JumpRulesTest,
    testing::Values(JumpCase{"OneTap", 0, 1, 1, {"jump_1"}, {}},
                    JumpCase{"TwoBetweenLandings", 0, 2, 3, {"jump_1", "jump_2", "jump_1", "jump_2"}, {}},
                    JumpCase{"ThirdWithACharge", 3, 1, 3, {"jump_1", "jump_2", "jump_3"}, {2}},
                    JumpCase{"ChargesRunOut", 3, 4, 3,
                             {"jump_1", "jump_2", "jump_3", "jump_1", "jump_2", "jump_3", "jump_1",
                              "jump_2", "jump_3", "jump_1", "jump_2"},
                             {2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- speed ----

TEST_F(FrogTest, StoppedTheSpeedDecaysLinearlyToZeroAndStays) {
    Frog* frog = addFrog({0.f, 0.f});
    frog->startMovement();
    advance(0.5f);
    const float start = vx(frog);
    ASSERT_GT(start, GameplayConfig::BaseSpeed * kW - 1.f);
    // With false the speed runs down over time; with true, as in the pausing test, it is zero at
    // once.
    frog->stopMovement(false);
    const float rate = GameplayConfig::Acceleration * kW;
    advanceFrames(30, kStep);
    EXPECT_NEAR(vx(frog), start - rate * 30 * kStep, 0.05f);
    // Long enough to pass zero, where the speed must stop instead of turning negative.
    advanceFrames(240, kStep);   // past the stop
    EXPECT_FLOAT_EQ(vx(frog), 0.f);
    advanceFrames(10, kStep);
    EXPECT_FLOAT_EQ(vx(frog), 0.f);
}

TEST_F(FrogTest, TheCapIsMaxSpeedOnceTheBonusPassesItAndTheBonusKeepsGrowing) {
    GameplayConfig::MaxSpeed = 0.6f;
    GameplayConfig::DifficultyAcceleration = 0.5f;   // base + bonus passes 0.6 within a second
    Frog* frog = addFrog({0.f, 0.f});
    frog->startMovement();
    advanceFrames(240, kStep);
    EXPECT_FLOAT_EQ(vx(frog), 0.6f * kW);
    const float bonus = frog->getSpeedBonus();
    // Base plus bonus is above 0.6 here, so the speed just read comes from the cap and not from
    // the sum.
    EXPECT_GT(bonus, 0.6f - GameplayConfig::BaseSpeed);
    advanceFrames(120, kStep);
    EXPECT_FLOAT_EQ(vx(frog), 0.6f * kW);
    // 120 steps make one second, so the bonus grows by 0.5 even though the speed stands still.
    EXPECT_NEAR(frog->getSpeedBonus(), bonus + 0.5f, 0.01f);
    GameplayConfig::MaxSpeed = 0.55f;   // lowered on the tuning screen: the frog obeys at once
    advance(kStep);
    EXPECT_FLOAT_EQ(vx(frog), 0.55f * kW);
}

TEST_F(FrogTest, HoldingTheCapTheRunKeepsGettingFaster) {
    // Running at the cap raises it: a minute later the frog is noticeably faster.
    Frog* frog = addFrog({0.f, 0.f});
    frog->startMovement();
    // One minute at 120 steps a second.
    advanceFrames(60 * 120, kStep);
    const float expected = GameplayConfig::BaseSpeed + 60.f * GameplayConfig::DifficultyAcceleration;
    EXPECT_NEAR(vx(frog) / kW, expected, 0.002f);
}

// ---- leaving the ground ----

TEST_F(FrogTest, WalkingOffAnEdgeFallsOnceAndStopsTheRide) {
    box("ground", {0.f, 0.f, 500.f, 100.f});
    Frog* frog = addFrog({400.f, 100.f});
    ASSERT_TRUE(stepUntilLanded(frog));
    frog->startMovement();
    for (int i = 0; i < 120 && frog->isOnTheGround(); ++i) step();
    ASSERT_FALSE(frog->isOnTheGround());
    const pond::RefPtr<pond::Animation> fall(runningAnimation(frog));
    EXPECT_EQ(fall.get(), frog->getAnimation("fall"));
    // Holding the action keeps its address from being reused, so the pointer comparison further
    // down proves that the animation was not restarted.
    const pond::RefPtr<pond::Action> playing(frog->getSprite()->getActionByTag(Frog::kAnimationTag));
    EXPECT_FALSE(loopRunning("ride"));
    EXPECT_FALSE(trailsOn(frog));
    // A coin passed on the way down is collected without starting the fall over.
    const float x = frog->getCollider()->getBoundingBox().getMinX();
    // The coin's top is 5 px below the feet, and its width of 300 catches the frog although it
    // also moves sideways.
    Collider* coin = box("collectables", {x, feet(frog) - 15.f, 300.f, 10.f}, true);
    coin->getOwner()->addComponent(game::Frogbucks::create());
    step(30);   // into the coin and out below it
    EXPECT_EQ(frog->getSprite()->getActionByTag(Frog::kAnimationTag), playing.get());
    EXPECT_TRUE(static_cast<game::Frogbucks*>(coin->getOwner()->getComponent("collectable"))->isCollected());
}

TEST_F(FrogTest, JumpingOffAnEdgeIsNoFall) {
    box("ground", {0.f, 0.f, 500.f, 100.f});
    Frog* frog = addFrog({420.f, 100.f});
    ASSERT_TRUE(stepUntilLanded(frog));
    frog->startMovement();
    step();
    frog->jump();
    // The ground contact ends while the frog rises, and that must not replace "jump" with "fall".
    step(3);
    ASSERT_FALSE(frog->isOnTheGround());
    EXPECT_EQ(runningAnimation(frog), frog->getAnimation("jump"));
    EXPECT_FALSE(loopRunning("ride"));
}

TEST_F(FrogTest, JumpingIntoAPlatformFromBelowBangsTheHead) {
    box("ground", {0.f, 0.f, 1000.f, 100.f});
    Collider* platform = box("platform", {100.f, 230.f, 300.f, 40.f});   // 10 px over the head
    Frog* frog = addFrog({200.f, 100.f});
    ASSERT_TRUE(stepUntilLanded(frog));
    frog->jump();
    for (int i = 0; i < 60 && runningAnimation(frog) != frog->getAnimation("headbang"); ++i) step();
    EXPECT_EQ(runningAnimation(frog), frog->getAnimation("headbang"));
    EXPECT_NEAR(frog->getCollider()->getBoundingBox().getMaxY(), 230.f, 1e-3f);   // stopped flush
    EXPECT_FLOAT_EQ(vy(frog), 0.f);
    // The effects of the bang are looked for on the platform's node, not on the frog.
    int effects = 0;
    for (const pond::Node* child : platform->getOwner()->getChildren())
        effects += dynamic_cast<const pond::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(effects, 2);
    // Touching the underside of a platform must not make it a ground, or the frog could jump from
    // it.
    EXPECT_TRUE(frog->getGrounds().empty());
}

TEST_F(FrogTest, PausingSilencesTheRideAndResumingRestartsIt) {
    box("ground", {0.f, 0.f, 4000.f, 100.f});
    Frog* frog = addFrog({100.f, 100.f});
    ASSERT_TRUE(stepUntilLanded(frog));
    frog->startMovement();
    step(10);
    frog->pause();
    EXPECT_FALSE(loopRunning("ride"));
    frog->resume();
    EXPECT_TRUE(loopRunning("ride"));
    frog->stopMovement(true);
    EXPECT_FALSE(loopRunning("ride"));
    EXPECT_FLOAT_EQ(vx(frog), 0.f);
}

} // namespace
