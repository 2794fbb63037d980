#include "game/ClocksSpawn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Segments = std::vector<game::ClocksSpawn::Segment>;

struct SpawnCase {
    const char* name;
    Segments segments;
    std::vector<float> spots;     // clock spots met along the course, in order
    std::vector<bool> accepted;
};

class ClocksSpawnTest : public testing::TestWithParam<SpawnCase> {};

TEST_P(ClocksSpawnTest, AcceptsSpotsOnTheGridOfSegmentDistances) {
    const SpawnCase c = GetParam();
    game::ClocksSpawn spawn(c.segments);
    std::vector<bool> answers;
    for (const float x : c.spots) answers.push_back(spawn.trySpawn(x));
    EXPECT_EQ(answers, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, ClocksSpawnTest,
    testing::Values(
        SpawnCase{"LastSegmentRepeats", {{10, 2}, {30, 1}}, {10, 20, 50, 80, 110}, {true, true, true, true, true}},
        SpawnCase{"TooEarly", {{10, 2}, {30, 1}}, {5}, {false}},
        SpawnCase{"SecondSegmentAfterItsCount",
                  {{100, 2}, {50, 1}},
                  {90, 100, 190, 210, 260, 300, 350},
                  {false, true, false, true, true, true, true}},
        // The grid is anchored at the start: after a stretch without spots, spots close
        // together are all accepted until the grid catches up.
        SpawnCase{"CatchesUpAfterAGap", {{100, 1}}, {400, 410, 420, 430, 440}, {true, true, true, true, false}},
        SpawnCase{"NoSegments", {}, {0, 1000}, {false, false}},
        SpawnCase{"ACountOfZeroIsNeverUsedUp", {{100, 0}, {5, 1}}, {100, 105, 200}, {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
