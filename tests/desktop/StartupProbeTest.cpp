#include "StartupProbe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A frame as the window shows it: when it began and was shown, and whether a change of scene
// was under way once it was shown.
struct Frame {
    double began, shown;
    bool inTransition;
};

// The first frame, the first after the fade into the menu, and the longest of the hand-over
// (the fade's frames and that first menu frame), never a slower frame before the fade.
TEST(StartupProbeTest, WritesTheFirstFrameTheMenuFrameAndTheLongestHandOverFrame) {
    const fs::path log = fs::path(testing::TempDir()) / ("startup-" + std::to_string(getpid()));
    double now = 0.0;
    shell::StartupProbe probe(log.string(), [&now] { return now; });
    const Frame frames[] = {{0.00, 0.09, false},  // the splash's first frame, slow
                            {0.10, 0.11, false},  // the splash
                            {1.00, 1.02, true},   // its steps build the menu and start the fade
                            {1.03, 1.07, true},   // the fade, the hand-over's longest
                            {1.43, 1.46, false}}; // the menu, the fade over
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        now = frames[i].began;
        probe.frameBegins();
        now = frames[i].shown;
        EXPECT_EQ(probe.frameShown(frames[i].inTransition), i + 1 == std::size(frames))
            << "frame " << i;
    }
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first_frame 0.090000\nmenu_frame 1.460000\n"
                          "longest_hand_over_frame 0.040000\n");
    fs::remove(log);
}

} // namespace
