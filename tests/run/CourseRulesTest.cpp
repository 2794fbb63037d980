/*
 * Pins down the pure rules behind a run with worked numbers: which world lies at an x and how it
 * looks, how pattern and picture names are read, how platform pieces are grouped, how points turn
 * into distance and score, and how the camera follows. Nothing here needs a scene, so the
 * functions are called directly with plain values. Worlds count from 1, and 0 means that there are
 * none. The camera is the one object with state, its x and speed, which follow() updates from
 * frame to frame.
 */
#include "scenes/CourseRules.h"
#include "scenes/RunCamera.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using scenes::PlatformPart;
using Type = PlatformPart::Type;

// The worlds are given by their lengths, not their end positions: two of 500 end at 500 and 1000.
struct WorldCase {
    std::vector<float> worlds;
    float x;
    int world;
};

class WorldLookUpTest : public testing::TestWithParam<WorldCase> {};

// Lengths are added up until the sum exceeds x. With {500, 500}, x 499 is below 500 and gives
// world 1, while x 500 is not and gives world 2.
TEST_P(WorldLookUpTest, FindsTheFirstWorldWhoseEndLiesBeyond) {
    const WorldCase c = GetParam();
    EXPECT_EQ(scenes::GetWorldAt(c.worlds, c.x), c.world);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boundaries, WorldLookUpTest, testing::Values(
    WorldCase{{500.f, 500.f}, 0.f, 1},
    WorldCase{{500.f, 500.f}, 499.f, 1},
    WorldCase{{500.f, 500.f}, 500.f, 2},      // a world's end belongs to the next one
    WorldCase{{500.f, 500.f}, 999.9f, 2},
    WorldCase{{500.f, 500.f}, 1000.f, 2},     // the last world goes on for ever
    WorldCase{{500.f, 500.f}, 1.0e7f, 2},
    WorldCase{{}, 300.f, 0}),
    [](const testing::TestParamInfo<WorldCase>& info) {
        return "x_" + casenames::Number(info.param.x) + (info.param.worlds.empty() ? "_no_worlds" : "");
    });                // no worlds at all
// clang-format on // no worlds at all

struct TurnCase {
    // The lengths, then how many of the last listed worlds take turns once the list is used up.
    scenes::WorldList worlds;
    float x;
    int world;
    // The listed world whose pictures are worn; differs from world once the turns begin.
    int look;
    const char* name;
};

class WorldsInTurnTest : public testing::TestWithParam<TurnCase> {};

// The world number keeps growing while the look cycles. A turn count above the number of worlds
// means all of them: {100, 200} with 9 ends at 300, world 3 wears look 1 up to 400, and x 400 is
// world 4 with look 2.
TEST_P(WorldsInTurnTest, CountOnAndWearTheLooksOfTheLastListedWorldsInTurn) {
    const TurnCase c = GetParam();
    const int world = scenes::GetWorldAt(c.worlds, c.x);
    EXPECT_EQ(world, c.world);
    EXPECT_EQ(scenes::GetWorldLook(c.worlds, world), c.look);
}

// The listed worlds end at 600, then the second and third alternate in rounds of 200 + 300: world
// 4 covers 600 to 800, world 5 runs to 1100, world 6 starts there. Even numbers from 4 on wear
// look 2 and odd ones look 3, which also holds for 2000005, where the count stays within an int
// even at x 1e30.
const scenes::WorldList kThreeTurningTwo{{100.f, 200.f, 300.f}, 2};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Worlds, WorldsInTurnTest, testing::Values(
    TurnCase{kThreeTurningTwo, 0.f, 1, 1, "first"},
    TurnCase{kThreeTurningTwo, 599.f, 3, 3, "last_listed"},
    TurnCase{kThreeTurningTwo, 600.f, 4, 2, "first_in_turn_wears_the_second"},
    TurnCase{kThreeTurningTwo, 799.f, 4, 2, "as_long_as_the_second"},
    TurnCase{kThreeTurningTwo, 800.f, 5, 3, "then_the_third"},
    TurnCase{kThreeTurningTwo, 1100.f, 6, 2, "round_again"},
    TurnCase{kThreeTurningTwo, 1.0e30f, 2000005, 3, "far_beyond_any_run"},
    TurnCase{{{100.f, 200.f}, 0}, 5000.f, 2, 2, "no_turns_the_last_goes_on"},
    TurnCase{{{100.f, 200.f}, 9}, 400.f, 4, 2, "more_turns_than_worlds_turn_all"},
    TurnCase{{{100.f, 0.f}, 1}, 400.f, 2, 2, "a_world_of_no_length_goes_on"},
    TurnCase{{{}, 3}, 400.f, 0, 0, "no_worlds"}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(WorldsInTurnTest, StartWhereTheWorldBeforeEnds) {
    EXPECT_FLOAT_EQ(scenes::GetWorldStart(kThreeTurningTwo, 1), 0.f);
    EXPECT_FLOAT_EQ(scenes::GetWorldStart(kThreeTurningTwo, 4), 600.f);
    // 600 for the list plus one full round of 500.
    EXPECT_FLOAT_EQ(scenes::GetWorldStart(kThreeTurningTwo, 6), 1100.f);
    EXPECT_FLOAT_EQ(scenes::GetWorldStart({{100.f, 200.f}, 0}, 5), 100.f); // the last goes on
}

// Reading stops at the first character that isn't a digit, so "3b_more" gives 3 and a name without
// leading digits gives 0. Numbers too large for an int stop at 2147483647 instead of wrapping
// round. A tile's type is likewise the part before the underscore, or the whole id if there is
// none.
TEST(PatternLevelTest, IsTheDecimalPrefixBeforeTheFirstUnderscore) {
    EXPECT_EQ(scenes::GetPatternLevel("2_bridge"), 2);
    EXPECT_EQ(scenes::GetPatternLevel("12_far_away"), 12);
    EXPECT_EQ(scenes::GetPatternLevel("3"), 3);
    EXPECT_EQ(scenes::GetPatternLevel("3b_more"), 3);
    EXPECT_EQ(scenes::GetPatternLevel("bridge_2"), 0);
    EXPECT_EQ(scenes::GetPatternLevel("2147483647_top"), 2147483647);
    EXPECT_EQ(scenes::GetPatternLevel("222222222222_beyond_int"), 2147483647);
    EXPECT_EQ(scenes::getTileTypeForID("island_big"), "island");
    EXPECT_EQ(scenes::getTileTypeForID("cake"), "cake");
}

// World 0 gives a name without a number, and worlds above 6 use row 6. The frog house has one
// picture whatever the world, and an unknown part name is read as a start.
TEST(PlatformImageTest, WorldsAreClampedToTheDrawnRows) {
    EXPECT_EQ(scenes::GetPlatformImage(Type::Start, 0), "platform_start.png");
    EXPECT_EQ(scenes::GetPlatformImage(Type::Middle, 2), "platform_2_middle.png");
    EXPECT_EQ(scenes::GetPlatformImage(Type::End, 6), "platform_6_end.png");
    EXPECT_EQ(scenes::GetPlatformImage(Type::End, 7), "platform_6_end.png"); // worlds 6 and up
    EXPECT_EQ(scenes::GetPlatformImage(Type::FrogHouse, 3), "frog_house_full.png");
    EXPECT_EQ(PlatformPart::TypeOf("platform_odd"), Type::Start);
}

// Middle pieces are 128 wide and the others 80, so pieces placed at 0, 80, 208, 288 and 416 can
// join edge to edge.
PlatformPart part(Type type, float x, float y) {
    return {type, x, y, {type == Type::Middle ? 128.f : 80.f, 100.f}};
}

TEST(PlatformAssemblyTest, TwoStartsShareTheEndToTheirRight) {
    const std::vector<PlatformPart> parts = {
        part(Type::Start, 0.f, 300.f),       part(Type::Middle, 80.f, 300.f),
        part(Type::FrogHouse, 100.f, 300.f), part(Type::Start, 208.f, 300.9f),
        part(Type::Middle, 288.f, 300.f),    part(Type::End, 416.f, 300.f),
        part(Type::Middle, 160.f, 420.f), // another height
        part(Type::End, 900.f, 300.f),    // further right: not the nearest end
    };
    const std::vector<std::vector<std::size_t>> expected = {{0, 1, 2, 4, 5}, {3, 4, 5}};
    EXPECT_EQ(scenes::AssemblePlatforms(parts), expected);
}

// The end at 0 lies to the left, and the one at 400 is at height 301, which no longer matches 300.
TEST(PlatformAssemblyTest, AStartWithoutAnEndBuildsNothing) {
    const std::vector<PlatformPart> parts = {part(Type::End, 0.f, 300.f),
                                             part(Type::Start, 100.f, 300.f),
                                             part(Type::End, 400.f, 301.f)}; // a point higher
    EXPECT_TRUE(scenes::AssemblePlatforms(parts).empty());
}

// One unit of distance is 288 points, counted from x 100: 388 gives 1, and 50 units lie at 50 *
// 288 + 100 = 14500. Truncating matters behind the start, where rounding down would turn 99 into
// -1 and -200 into -2. The score is 10 * 100 + 50 * 2.5 = 1125, with the fraction cut off after
// adding.
TEST(RunUnitsTest, DistanceTruncatesTowardZeroFromX100) {
    EXPECT_EQ(scenes::PointsToDistance(100.f), 0);
    EXPECT_EQ(scenes::PointsToDistance(387.f), 0);
    EXPECT_EQ(scenes::PointsToDistance(388.f), 1);
    EXPECT_EQ(scenes::PointsToDistance(99.f), 0); // behind the start still counts 0
    EXPECT_EQ(scenes::PointsToDistance(-200.f), -1);
    EXPECT_FLOAT_EQ(scenes::DistanceToPoints(50), 14500.f);
    EXPECT_EQ(scenes::ComputeScore(10, 50, 100.f, 2.5f), 1125);
    EXPECT_EQ(scenes::ComputeScore(1, 1, 0.5f, 0.4f), 0); // 0.9, truncated
}

// The camera closes in on its target and never passes it, whatever the speeds and frames.
TEST(RunCameraTest, NeverOvershootsItsTarget) {
    // The fixed seed lets a failing trial be repeated with the same build.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-2000.f, 2000.f), speed(0.f, 1500.f),
        frame(0.f, 0.1f);
    for (int trial = 0; trial < 2000; ++trial) {
        scenes::RunCamera camera{position(random), speed(random)};
        const float target = position(random);
        for (int i = 0; i < 20; ++i) {
            // Signed, so that its sign tells on which side of the target the camera is.
            const float before = target - camera.x;
            camera.follow(target, speed(random), frame(random));
            const float after = target - camera.x;
            // The small slack absorbs float rounding.
            ASSERT_LE(std::fabs(after), std::fabs(before) + 1e-3f) << "trial " << trial;
            // A negative product would mean the sign flipped and the target was passed; landing
            // exactly on it gives 0 and is allowed.
            ASSERT_GE(after * before, 0.f) << "trial " << trial << ": passed the target";
        }
    }
}

TEST(RunCameraTest, EasesItsSpeedTowardTheFrogs) {
    scenes::RunCamera camera{0.f, 0.f};
    // Speed may change by 2000 * 0.1 = 200, so it goes from 0 to 200 and not to 800. The camera
    // moves 200 * 0.1 = 20 plus half of the 10000 that lay ahead before that step, to 5020. The
    // next call adds 10 and half of 4980, giving 7520.
    camera.follow(10000.f, 800.f, 0.1f);
    EXPECT_FLOAT_EQ(camera.speed, 200.f); // at most 2000 per second, per second
    EXPECT_FLOAT_EQ(camera.x, 5020.f);    // its own step plus half the distance left
    camera.follow(10000.f, 100.f, 0.1f);
    EXPECT_FLOAT_EQ(camera.speed, 100.f); // down to the frog's, not past it
    EXPECT_FLOAT_EQ(camera.x, 7520.f);
}

// Speed can drop by only about 17 in this frame, so by itself it would still carry the camera some
// 7 points forward. The result must stay between the target and the old position all the same.
TEST(RunCameraTest, WaitsForAFrogPutBackBehindIt) {
    scenes::RunCamera camera{1000.f, 900.f}; // still coasting forward
    camera.follow(950.f, 0.f, 1.f / 120.f);
    EXPECT_LE(camera.x, 1000.f);
    EXPECT_GE(camera.x, 950.f);
}

} // namespace
