// Plays many runs of the real game without a window, each with one way of playing, and prints
// how far they get: the distance distribution, the worlds reached and how long the runs last.
//
//   playtest [--assets DIR] [--seeds N] [--first-seed S] [--only NAME,...] [--shots DIR]
//            [--screen WxH]
//
// With --shots, the searching player's runs write a screenshot of every world they reach.
// A run ends at its first end of time (no revive). Taps are decided before each frame of
// 1/120 s, the game's own frame.
#include "Players.h"
#include "Session.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// An empty only means all players, and an empty shots means no screenshots. The size is used only
// together with shots.
struct Arguments {
    std::string assets = DORVANEL_ASSETS_DIR;
    int seeds = 30;
    unsigned firstSeed = 1;
    std::string only;
    std::string shots;
    int width = 1136;
    int height = 640;
};

// Each flag takes a value, so a flag standing last fails the parse. Values already stored stay in
// arguments, but main stops on false.
bool Parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        // Text that is no number reads as 0, which --seeds raises to 1. The last condition covers
        // two cases: an unknown flag fails at once, while --screen fails unless two numbers around
        // an x, such as 1136x640, can be read.
        if (flag == "--assets")
            arguments.assets = value;
        else if (flag == "--seeds")
            arguments.seeds = std::max(1, std::atoi(value));
        else if (flag == "--first-seed")
            arguments.firstSeed = static_cast<unsigned>(std::atoi(value));
        else if (flag == "--only")
            arguments.only = value;
        else if (flag == "--shots")
            arguments.shots = value;
        else if (flag != "--screen" ||
                 std::sscanf(value, "%dx%d", &arguments.width, &arguments.height) != 2)
            return false;
    }
    return true;
}

constexpr int kWorldColumns = 16;

// Works on its own copy, so sorting leaves the caller's order alone, and interpolates between
// neighbours. For 10, 20, 30, 40 and q 0.25 the position is 0.75, which gives 17.5. The list must
// not be empty, because the size minus one would wrap around.
float Quantile(std::vector<float> values, float q) {
    std::sort(values.begin(), values.end());
    const float at = q * static_cast<float>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    // At q 1 the position is already the last index, so the upper neighbour is held there.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<float>(low));
}

// Prints one player's line; returns its median distance.
float Report(const std::string& name, const std::vector<playtest::RunResult>& runs) {
    std::vector<float> distances;
    std::vector<float> seconds;
    std::vector<float> falls;
    std::vector<float> crates;
    std::vector<float> clocks;
    std::vector<int> worlds(kWorldColumns, 0);
    for (const playtest::RunResult& run : runs) {
        distances.push_back(static_cast<float>(run.distance));
        seconds.push_back(run.seconds);
        falls.push_back(static_cast<float>(run.falls));
        crates.push_back(static_cast<float>(run.crates));
        clocks.push_back(static_cast<float>(run.clocks));
        ++worlds[static_cast<std::size_t>(std::clamp(run.world, 0, kWorldColumns - 1))];
    }
    std::printf("%-34s distance min %4.0f  p25 %4.0f  median %4.0f  p75 %4.0f  max %4.0f | "
                "seconds median %5.1f  min %5.1f | median falls %2.0f  crates %2.0f  clocks %2.0f "
                "| worlds",
                name.c_str(), Quantile(distances, 0.f), Quantile(distances, 0.25f),
                Quantile(distances, 0.5f), Quantile(distances, 0.75f), Quantile(distances, 1.f),
                Quantile(seconds, 0.5f), Quantile(seconds, 0.f), Quantile(falls, 0.5f),
                Quantile(crates, 0.5f), Quantile(clocks, 0.5f));
    for (int world = 1; world < kWorldColumns; ++world)
        if (worlds[static_cast<std::size_t>(world)] > 0)
            std::printf(" %d:%d", world, worlds[static_cast<std::size_t>(world)]);
    // When the runs that got there reached each world (half of them or more).
    std::printf(" | median s into world");
    for (std::size_t next = 0;; ++next) {
        std::vector<float> times;
        for (const playtest::RunResult& run : runs)
            if (run.worldTimes.size() > next) times.push_back(run.worldTimes[next]);
        if (times.size() * 2 < runs.size()) break;
        std::printf(" %zu:%.0f", next + 2, Quantile(times, 0.5f));
    }
    std::printf("\n");
    std::fflush(stdout);
    return Quantile(distances, 0.5f);
}

// Whether `key` is one of the comma-separated names of --only (all when it is empty).
bool Chosen(const std::string& only, const std::string& key) {
    return only.empty() || ("," + only + ",").find("," + key + ",") != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: playtest [--assets DIR] [--seeds N] [--first-seed S] [--only "
                             "NAME] [--shots DIR] [--screen WxH]\n");
        return 2;
    }
    if (!arguments.shots.empty())
        playtest::ShootWorlds(arguments.shots, arguments.width, arguments.height);
    if (!playtest::PrepareEngine(arguments.assets)) return 1;
    using Maker = std::unique_ptr<playtest::Player> (*)(unsigned seed);
    const std::vector<std::pair<std::string, Maker>> players = {
        {"never", [](unsigned) { return playtest::MakeNeverJumping(); }},
        {"every0.3", [](unsigned) { return playtest::MakeFixedInterval(0.3f); }},
        {"every0.5", [](unsigned) { return playtest::MakeFixedInterval(0.5f); }},
        {"every0.8", [](unsigned) { return playtest::MakeFixedInterval(0.8f); }},
        {"random", [](unsigned seed) { return playtest::MakeRandomTaps(0.5f, seed); }},
        {"beginner",
         [](unsigned seed) {
             return playtest::MakeSearching("beginner (late or early, forgets)", 9, 0.3f, seed);
         }},
        {"searching",
         [](unsigned seed) { return playtest::MakeSearching("searching player", 0, 0.f, seed); }},
        {"screen50",
         [](unsigned seed) {
             return playtest::MakeScreenReader("screen only, 50 ms, forgets 5%",
                                               {0.05f, 0.05f, false}, seed);
         }},
        {"screen120",
         [](unsigned seed) {
             return playtest::MakeScreenReader("screen only, 120 ms, forgets 10%",
                                               {0.12f, 0.1f, false}, seed);
         }},
        {"first-timer",
         [](unsigned seed) {
             return playtest::MakeScreenReader("first-timer, single jumps, 80 ms",
                                               {0.08f, 0.f, true}, seed);
         }},
    };
    std::vector<std::pair<std::string, float>> medians;
    for (const auto& [key, make] : players) {
        if (!Chosen(arguments.only, key)) continue;
        std::vector<playtest::RunResult> runs;
        std::string name;
        for (int i = 0; i < arguments.seeds; ++i) {
            const unsigned seed = arguments.firstSeed + static_cast<unsigned>(i);
            const std::unique_ptr<playtest::Player> player = make(seed);
            name = player->name();
            runs.push_back(playtest::PlayRun(*player, seed, key == "searching"));
        }
        medians.emplace_back(key, Report(name, runs));
    }
    // Blind tapping against reading the screen: the share of the 50 ms reader's median.
    const auto reader = std::find_if(medians.begin(), medians.end(),
                                     [](const auto& m) { return m.first == "screen50"; });
    if (reader != medians.end() && reader->second > 0.f)
        for (const auto& [key, median] : medians)
            if (key.starts_with("every"))
                std::printf("%s reaches %.0f%% of the 50 ms screen reader's median distance\n",
                            key.c_str(), 100.f * median / reader->second);
    return 0;
}
