// The window's frames keep to the display's rate whether its present waits for the display or not.
#include "DisplayPacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testing;

constexpr double kPeriod = 1.0 / 60.0;

// Frames taking these seconds each (drawing and present): the sleeps after each.
struct Pace {
    const char* name;
    std::vector<double> frames;
    std::vector<double> sleeps;
};

class DisplayPacerTest : public TestWithParam<Pace> {};

TEST_P(DisplayPacerTest, SleepsOutWhatIsLeftOfEachFrame) {
    const Pace& pace = GetParam();
    double now = 0.0;
    std::vector<double> sleeps;
    // Sleeping only moves `now` forward, so no real time passes and the pacer's next look at the
    // clock includes the sleep.
    shell::DisplayPacer pacer(kPeriod, [&now] { return now; }, [&](double seconds) {
        sleeps.push_back(seconds);
        now += seconds;
    });
    // Called at time 0, before the loop; a sleep here would add an entry and fail the size check
    // below.
    pacer.shown(); // the first frame
    for (const double frame : pace.frames) {
        now += frame;
        const std::size_t before = sleeps.size();
        pacer.shown();
        // A frame without a sleep is noted as 0.0, so entry i stays with frame i.
        if (sleeps.size() == before) sleeps.push_back(0.0);
    }
    ASSERT_EQ(sleeps.size(), pace.sleeps.size());
    for (std::size_t i = 0; i < sleeps.size(); ++i)
        EXPECT_NEAR(sleeps[i], pace.sleeps[i], 1e-9) << "frame " << i + 1;
}

// With a period near 0.0167 s, a 0.030 s frame leaves nothing to sleep; the 0.004 s frame after it
// sleeps about 0.0127 s, counted from the slow frame's end and not from a fixed grid.
INSTANTIATE_TEST_SUITE_P(
    Paces, DisplayPacerTest,
    Values(Pace{"presentThatDoesNotWait", {0.004, 0.004}, {kPeriod - 0.004, kPeriod - 0.004}},
           Pace{"presentThatWaitsForTheDisplay", {kPeriod, kPeriod}, {0.0, 0.0}},
           Pace{"slowFrameStartsTheNextPeriodAtItsEnd", {0.030, 0.004}, {0.0, kPeriod - 0.004}},
           Pace{"aHairEarlyIsNotSleptFor", {kPeriod - 0.0005}, {0.0}}),
    [](const TestParamInfo<Pace>& info) { return std::string(info.param.name); });

TEST(DisplayPeriodTest, ADisplayThatDoesNotSayIsTakenForSixtyHertz) {
    EXPECT_DOUBLE_EQ(shell::DisplayPeriod(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(shell::DisplayPeriod(144), 1.0 / 144.0);
}

} // namespace
