// Kills the real program with SIGKILL at random moments of scripted play, launch included, and
// checks the settings store after each kill: it opens undamaged, the first-launch reward is there
// exactly once, and nothing that was saved went backwards. Two kills in three come at a random
// moment of game time (the script ends in `kill` there), so a busy machine moves none of them;
// the rest come while the program launches, before its game time starts, at a random moment of
// the first 600 ms.
//   DORVANEL_KILLS=N      how many kills (default 30; the long run outside CI uses 1000); plays
//                         that end before their kill come on top
//   DORVANEL_KILL_SEED=S  the random moments (default 18), for replaying a failure
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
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

// The journey cut at `seconds` of game time by a kill; the whole journey and then a kill when it
// is shorter.
std::string KilledAt(const std::string& journey, double seconds) {
    std::istringstream lines(journey);
    std::ostringstream cut;
    double elapsed = 0.0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("quit", 0) == 0) break;
        if (line.rfind("wait ", 0) == 0) {
            const double wait = std::stod(line.substr(5));
            if (elapsed + wait >= seconds) {
                cut << "wait " << seconds - elapsed << "\n";
                break;
            }
            elapsed += wait;
        }
        cut << line << "\n";
    }
    cut << "kill\n";
    return cut.str();
}

double GameSeconds(const std::string& journey) {
    std::istringstream lines(journey);
    double total = 0.0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("wait ", 0) == 0) total += std::stod(line.substr(5));
    return total;
}

bool AnythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

TEST(KillTest, NoMomentOfDyingDamagesTheStoreOrGrantsTheRewardTwice) {
    const int wanted = FromEnvironment("DORVANEL_KILLS", 30);
    const int seed = FromEnvironment("DORVANEL_KILL_SEED", 18);
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    const ScratchFolder folder("dorvanel_kills");
    const std::string journey = ReadAll(DORVANEL_JOURNEY);
    const std::vector<std::string> launch = {
        "--headless", "--script", DORVANEL_JOURNEY, "--store", "store.db", "--seed", "7"};
    const std::vector<std::string> cut = {
        "--headless", "--script", "killed.txt", "--store", "store.db", "--seed", "7"};
    std::uniform_int_distribution<int> duringLaunch(0, 600);
    std::uniform_real_distribution<double> anywhere(0.0, GameSeconds(journey));
    std::bernoulli_distribution inTheLaunch(1.0 / 3.0);

    Progress before;
    int kills = 0;
    int round = 0;
    while (kills < wanted && round < 3 * wanted) {
        ++round;
        std::string moment, err;
        if (inTheLaunch(random)) {
            const int after = duringLaunch(random);
            GameProcess game(folder.path(), launch);
            std::this_thread::sleep_for(std::chrono::milliseconds(after));
            kills += game.kill();
            moment = "killed " + std::to_string(after) + " ms into the launch";
            err = game.err();
        } else {
            const double at = anywhere(random);
            std::ofstream(folder.path() / "killed.txt") << KilledAt(journey, at);
            GameProcess game(folder.path(), cut);
            const int status = game.wait();
            EXPECT_EQ(status, -SIGKILL) << "the play did not reach its kill";
            kills += status == -SIGKILL;
            moment = "killed at " + std::to_string(at) + " s of game time";
            err = game.err();
        }
        SCOPED_TRACE("round " + std::to_string(round) + " (seed " + std::to_string(seed) + "), " +
                     moment);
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
    std::printf("killed %d of %d plays (seed %d)\n", kills, round, seed);
    EXPECT_EQ(kills, wanted);
}

} // namespace
