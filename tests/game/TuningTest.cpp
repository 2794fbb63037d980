#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::Collider;
using game::Frog;

// The authored tuning, played on the real frog and stepper: the first jump at the starting
// speed clears a gap of a third of a screen, and only the double jump reaches a platform two
// frog heights up.
class TuningTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        pond::FileUtils::getInstance().setResourceRoot(DORVANEL_DATA_DIR);
        game::GameplayConfig::getInstance().load();
        useResources();
        ASSERT_LT(game::GameplayConfig::Gravity, 0.f);
    }

    // A frog running from x = 200 on a floor whose top is at y 100.
    Frog* runner(float floorEnd) {
        floor = box("ground", {-2000.f, 0.f, floorEnd + 2000.f, 100.f});
        Frog* frog = addFrog({200.f, 100.f});
        stepUntilLanded(frog);
        frog->startMovement();
        return frog;
    }
    void runTo(const Frog* frog, float x) {
        for (int i = 0; i < 1200 && frog->getPositionX() < x; ++i) step();
    }
    // Steps until the frog lands, keeping the highest its feet got.
    float flyAndLand(Frog* frog, bool doubleJump) {
        float top = feet(frog);
        bool secondDone = !doubleJump;
        for (int i = 0; i < 600; ++i) {
            step();
            top = std::max(top, feet(frog));
            if (!secondDone && vy(frog) <= 0.f) {   // the second tap at the top of the first
                frog->jump();
                secondDone = true;
            }
            if (frog->isOnTheGround()) break;
        }
        return top - 100.f;
    }

    Collider* floor = nullptr;
};

TEST_F(TuningTest, TheFirstJumpClearsAThirdOfAScreen) {
    Frog* frog = runner(1000.f);
    Collider* far = box("ground", {1380.f, 0.f, 4000.f, 100.f});   // a 380 px gap
    runTo(frog, 1000.f);   // the frog's middle over the edge
    const float takeOff = frog->getPositionX();
    EXPECT_NEAR(vx(frog) / kW, game::GameplayConfig::BaseSpeed, 0.01f);
    frog->jump();
    const float height = flyAndLand(frog, false);
    ASSERT_TRUE(frog->isOnTheGround());
    EXPECT_EQ(frog->getGrounds().front(), far);
    const float distance = frog->getPositionX() - takeOff;
    EXPECT_GE(distance, 400.f);   // clear of the gap with room for a late or early tap
    EXPECT_LE(distance, 520.f);
    EXPECT_LT(height, 200.f);
}

TEST_F(TuningTest, ATapWellBeforeTheEdgeFallsShort) {
    Frog* frog = runner(1000.f);
    box("ground", {1380.f, 0.f, 4000.f, 100.f});
    runTo(frog, 850.f);
    frog->jump();
    flyAndLand(frog, false);
    EXPECT_FALSE(frog->isOnTheGround());   // in the gap: the jump needs timing
}

TEST_F(TuningTest, OnlyTheDoubleJumpReachesAPlatformTwoFrogHeightsUp) {
    for (const bool doubleJump : {false, true}) {
        SCOPED_TRACE(doubleJump ? "double" : "single");
        Frog* frog = runner(4000.f);
        Collider* platform = box("platform", {960.f, 300.f, 700.f, 40.f});   // top 240 above
        runTo(frog, 600.f);
        frog->jump();
        const float height = flyAndLand(frog, doubleJump);
        ASSERT_TRUE(frog->isOnTheGround());
        EXPECT_EQ(frog->getGrounds().front() == platform, doubleJump);
        if (doubleJump) {
            EXPECT_GE(height, 260.f);   // with room to spare
        }
        frog->removeFromParent();
        platform->getOwner()->removeFromParent();
        floor->getOwner()->removeFromParent();
        pond::AutoreleasePool::current().drain();
    }
}

} // namespace
