/*
 * Checks the frogbucks purse that Economy keeps in the process-wide Profile: what coins are worth,
 * what a run start and a revive charge, and where a reward stops. The fixture empties the profile
 * around its tests; a test stores a balance directly, lets Economy change it and reads it back
 * through Economy. The last test joins experience stretches with AppendProgress, which works on
 * plain vectors and needs no profile.
 */
#include "game/Economy.h"
#include "game/Profile.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using game::Economy;
using game::ExperienceProgress;
using game::Profile;

constexpr int kMax = std::numeric_limits<int>::max();

// The profile is process-wide: every test starts it empty and leaves it so.
class EconomyTest : public testing::Test {
protected:
    EconomyTest() { Profile::instance().replaceValues({}); }
    ~EconomyTest() override { Profile::instance().replaceValues({}); }
    static void setBalance(int frogbucks) {
        Profile::instance().setValue<int>(Profile::FrogbucksKey, frogbucks);
    }
};

struct WorthCase {
    const char* what;
    std::int64_t coins;
    int worth;
};

class CoinsWorthTest : public testing::TestWithParam<WorthCase> {};

TEST_P(CoinsWorthTest, CollectedCoinsCountDoubleAndStopAtTheEndsOfInt) {
    EXPECT_EQ(Economy::CoinsWorth(GetParam().coins), GetParam().worth);
}

// Half of the largest int is 1073741823, which doubles to 2147483646, one below the limit; one
// coin more would make 2147483648 and is held at 2147483647. The row of 2^40 coins would come out
// as 0 if the count were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsWorthTest,
    testing::Values(WorthCase{"none", 0, 0}, WorthCase{"twelve", 12, 24},
                    WorthCase{"half of the largest int", kMax / 2, kMax - 1},
                    WorthCase{"more than half of it", kMax / 2 + 1, kMax},
                    WorthCase{"beyond 32 bits", std::int64_t{1} << 40, kMax}),
    casenames::ByMember(&WorthCase::what));

TEST_F(EconomyTest, AStartChargesThePerksNeverBelowAnEmptyBalanceAndSpendsATakenFreePerk) {
    setBalance(100);
    Economy::StartRun(30, false);
    EXPECT_EQ(Economy::Balance(), 70);
    EXPECT_TRUE(Economy::IsFreePerkAvailable());
    Economy::StartRun(500, true);
    EXPECT_EQ(Economy::Balance(), 0);
    EXPECT_FALSE(Economy::IsFreePerkAvailable());
}

TEST_F(EconomyTest, TheFirstReviveIsFreeThenPaidWhileTheBalanceCovers) {
    setBalance(150);
    EXPECT_EQ(Economy::PayRevive(100), Economy::Payment::Free);
    EXPECT_EQ(Economy::Balance(), 150);
    EXPECT_EQ(Economy::PayRevive(100), Economy::Payment::Paid);
    EXPECT_EQ(Economy::Balance(), 50);
    // A revive that the balance cannot cover takes nothing: 50 against a price of 100 stays 50.
    EXPECT_EQ(Economy::PayRevive(100), Economy::Payment::Short);
    EXPECT_EQ(Economy::Balance(), 50);
}

TEST_F(EconomyTest, ARewardOnAFullBalanceLeavesItFull) {
    setBalance(kMax - 10);
    Economy::Reward(25);
    EXPECT_EQ(Economy::Balance(), kMax);
}

// The two ends of time of a revived run fill the bar as one gain would have.
TEST(AppendProgressTest, AStretchContinuedInTheSameRankJoinsIntoOne) {
    std::vector<ExperienceProgress> run{{100, 400, 1500, 0, false, 0}};
    // The new stretch starts at 400 in rank 0, where the last one ended, so they merge into 100 to
    // 1500 and the later one's reached flag and reward of 25 are kept.
    game::AppendProgress(run, {{400, 1500, 1500, 0, true, 25}, {0, 200, 1800, 1, false, 0}});
    EXPECT_EQ(run, (std::vector<ExperienceProgress>{{100, 1500, 1500, 0, true, 25},
                                                    {0, 200, 1800, 1, false, 0}}));
    game::AppendProgress(run, {{200, 300, 1800, 1, false, 0}});
    EXPECT_EQ(run.back(), (ExperienceProgress{0, 300, 1800, 1, false, 0}));
}

} // namespace
