/*
 * Checks where a fallen frog is put back, using courses made of plain rectangles. Each case gives
 * the grounds and crates, the x of the fall and the expected point, or none. The choice starts at
 * the last ground that ends behind the fall and goes back one ground when a standing jump from
 * there could not go on.
 */
#include "RunFixture.h"

#include "scenes/RestartPoint.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// The expected x is a ground's right end less this width: 500 - 140 = 360, 1000 - 140 = 860.
constexpr float kSurface = 172.f;
constexpr float kFrogWidth = 140.f;

// Rectangles start at their lower left corner, so the box hangs 300 below its surface: for 172 it
// begins at -128.
pond::Rect Ground(float from, float to, float surface = kSurface) {
    return {from, surface - 300.f, to - from, 300.f};
}
// The crate's bottom rests on the surface, which puts its top 70 higher.
pond::Rect CrateOn(float x, float surface = kSurface) {
    return {x, surface, 76.f, 70.f};
}

struct RestartCase {
    std::string name;
    scenes::CourseBoxes course;
    float fellAt;
    std::optional<pond::Vec2> expected; // the frog's middle x and its surface
};

// Lets a failure print the case's name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RestartCase& c) {
    return out << c.name;
}

class RestartPointTest : public testing::RunFixture,
                         public testing::WithParamInterface<RestartCase> {};

// A fall at 1500 has the ground from 600 to 1000 behind it, but the next begins at 2200, too far
// to jump. The ground before it has a gap of only 100 and wins with 360. If that one fails too, as
// in the fall at 2500, the nearest ground is kept after all.
TEST_P(RestartPointTest, PutsTheFrogBackWhereAStandingJumpGoesOn) {
    const RestartCase& c = GetParam();
    const std::optional<pond::Vec2> point =
        scenes::ChooseRestartPoint(c.course, c.fellAt, kFrogWidth);
    // Both must agree on whether there is a point before either is dereferenced; when neither has
    // one, the case is done.
    ASSERT_EQ(point.has_value(), c.expected.has_value());
    if (!point) return;
    EXPECT_FLOAT_EQ(point->x, c.expected->x);
    EXPECT_FLOAT_EQ(point->y, c.expected->y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Falls, RestartPointTest, testing::Values(
    RestartCase{"a_short_gap_ahead_keeps_the_last_ground_behind",
                {{Ground(0, 500), Ground(600, 1000)}, {}}, 560.f, pond::Vec2{360.f, kSurface}},
    RestartCase{"a_gap_too_wide_for_a_standing_jump_goes_one_ground_back",
                {{Ground(0, 500), Ground(600, 1000), Ground(2200, 2600)}, {}}, 1500.f,
                pond::Vec2{360.f, kSurface}},
    RestartCase{"a_ledge_too_high_for_a_standing_jump_goes_one_ground_back",
                {{Ground(0, 500), Ground(600, 1000), Ground(1200, 1600, kSurface + 450.f)}, {}},
                1100.f, pond::Vec2{360.f, kSurface}},
    RestartCase{"a_crate_in_front_goes_one_ground_back",
                {{Ground(0, 500), Ground(600, 1000), Ground(1100, 1500)}, {CrateOn(900.f)}}, 1050.f,
                pond::Vec2{360.f, kSurface}},
    RestartCase{"a_crate_behind_the_frog_is_no_matter",
                {{Ground(0, 500), Ground(600, 1000), Ground(1100, 1500)}, {CrateOn(650.f)}}, 1050.f,
                pond::Vec2{860.f, kSurface}},
    RestartCase{"nowhere_safe_keeps_the_last_ground_behind",
                {{Ground(0, 500), Ground(1700, 2100), Ground(3300, 3700)}, {}}, 2500.f,
                pond::Vec2{1960.f, kSurface}},
    RestartCase{"nothing_ending_behind_takes_the_last_ground",
                {{Ground(0, 500)}, {}}, 200.f, pond::Vec2{360.f, kSurface}},
    RestartCase{"no_ground_gives_nothing", {}, 200.f, std::nullopt}),
    [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });
// clang-format on

} // namespace
