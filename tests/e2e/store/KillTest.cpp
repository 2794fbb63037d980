// Kills the real program with SIGKILL at random moments of scripted play, launch included, and
// checks the settings store after each kill: it opens undamaged, the first-launch reward is there
// exactly once, and nothing that was saved went backwards.
//   DORVANEL_KILLS=N      how many kills (default 30; the long run outside CI uses 1000); plays
//                         that end before their kill come on top
//   DORVANEL_KILL_SEED=S  the random moments (default 18), for replaying a failure
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using namespace storetest;

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// What must not go backwards between two looks at the store.
struct Progress {
    bool rewarded = false;
    double frogbucks = 0, bestScore = 0, bestDistance = 0;
};

std::string Describe(const Progress& p) {
    return "reward " + std::to_string(p.rewarded) + ", frogbucks " + std::to_string(p.frogbucks) +
           ", best score " + std::to_string(p.bestScore) + ", best distance " +
           std::to_string(p.bestDistance);
}

bool AnythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

TEST(KillTest, NoMomentOfDyingDamagesTheStoreOrGrantsTheRewardTwice) {
    const int kills = FromEnvironment("DORVANEL_KILLS", 30);
    const int seed = FromEnvironment("DORVANEL_KILL_SEED", 18);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const ScratchFolder folder("dorvanel_kills");
    const std::vector<std::string> play = {
        "--headless", "--script", DORVANEL_JOURNEY, "--store", "store.db", "--seed", "7"};

    // One whole play, to know how long one lasts on this machine.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(GameProcess(folder.path(), play).wait(), 0);
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    fs::remove(folder.path() / "store.db");
    // A third of the kills land in the launch, where the reward is granted.
    std::uniform_int_distribution<int> launch(0, 600);
    std::uniform_int_distribution<int> anywhere(0, static_cast<int>(whole.count()));
    std::bernoulli_distribution duringLaunch(1.0 / 3.0);

    Progress before;
    int killed = 0;
    int round = 0;
    while (killed < kills && round < 3 * kills) {
        ++round;
        const int after = duringLaunch(random) ? launch(random) : anywhere(random);
        GameProcess game(folder.path(), play);
        std::this_thread::sleep_for(std::chrono::milliseconds(after));
        killed += game.kill();
        SCOPED_TRACE("round " + std::to_string(round) + " (seed " + std::to_string(seed) +
                     "), killed after " + std::to_string(after) + " ms");
        const std::string err = game.err();
        EXPECT_EQ(err.find("unreadable"), std::string::npos) << err;
        EXPECT_EQ(err.find("cannot be read"), std::string::npos) << err;

        const StoreView store = ViewStore(folder.path(), "store.db");
        ASSERT_TRUE(store.ok) << store.text;
        ASSERT_FALSE(AnythingMovedAside(folder.path()));
        const Progress now{store.flag("firstLaunchReward"), store.number("frogbucks"),
                           store.number("best_score"), store.number("best_distance")};
        const std::string seen = "before: " + Describe(before) + "; now: " + Describe(now);
        EXPECT_EQ(now.rewarded, now.frogbucks >= 5000) << seen;
        EXPECT_GE(now.frogbucks, before.frogbucks) << seen;
        EXPECT_GE(now.bestScore, before.bestScore) << seen;
        EXPECT_GE(now.bestDistance, before.bestDistance) << seen;
        if (before.rewarded) {
            EXPECT_LT(now.frogbucks - before.frogbucks, 5000) << "the reward came twice; " << seen;
        }
        if (testing::Test::HasFailure()) break;
        before = now;
    }
    std::printf("killed %d of %d plays (seed %d); a whole play takes %lld ms\n", killed, round,
                seed, static_cast<long long>(whole.count()));
    EXPECT_GT(killed, round / 2) << "most plays ended before the kill: the moments are too late";
}

} // namespace
