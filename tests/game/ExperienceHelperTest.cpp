/*
 * Tests how ExperienceHelper turns a gain of experience into stretches of the progress bar, ranks
 * and frogbucks, and how it picks names and skins for a rank. SetUp writes a two-threshold tuning
 * to a temporary folder and has GameplayConfig load it. start() then puts an experience and a rank
 * into the profile and reloads the shared helper from there, so a test can compare the helper's
 * own state with what is stored. Skin names need none of this and are checked through static
 * calls.
 */
#include "game/ExperienceHelper.h"
#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "testing/GameAssets.h"

#include <pond/base/RefPtr.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/SpriteFrame.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace game {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// ExperienceProgress; failed comparisons then print stretches in readable form.
void PrintTo(const ExperienceProgress& p, std::ostream* os) {
    *os << "{" << p.from << "->" << p.to << " of " << p.threshold << ", rank " << p.rank
        << (p.rankReached ? ", reached" : "") << ", reward " << p.reward << "}";
}
} // namespace game

namespace {

using game::ExperienceHelper;
using game::ExperienceProgress;
using game::Profile;

// Ranks of 100 and 200 experience paying 50 and 75 frogbucks, then the top rank; the profile
// starts empty apart from what a test stores.
class ExperienceHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing and deleting
        // each other's folder.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("dorvanel-ranks-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before load() opens it.
        std::ofstream(dir / "gameplay_config.json")
            << R"({"experiences": [100, 200], "rankRewards": [50, 75]})";
        pond::FileUtils::getInstance().setResourceRoot(dir.string());
        pond::FileUtils::getInstance().setSearchPaths({""});
        game::GameplayConfig::getInstance().load();
        std::filesystem::remove_all(dir);
        profile().replaceValues({});
    }
    void TearDown() override { profile().replaceValues({}); }

    static Profile& profile() { return Profile::instance(); }
    static ExperienceHelper& start(int experience, int rank) {
        // The whole profile is replaced, so frogbucks paid by an earlier start() do not linger.
        // The helper is one shared instance and still holds the last test's progression until
        // load() reads these values.
        profile().replaceValues({{Profile::ExperienceKey, pond::Value(experience)},
                                 {Profile::RankKey, pond::Value(rank)}});
        ExperienceHelper& helper = ExperienceHelper::instance();
        helper.load();
        return helper;
    }
    // The default of -1 tells a key that was never stored from a stored 0.
    static int stored(const std::string& key) { return profile().getValue<int>(key, -1); }
};

struct GainCase {
    const char* name;
    int experience, rank, gain;
    // Each stretch lists from, to, threshold, rank, whether the rank was completed, and the
    // reward. A threshold of 0 marks the top rank, which has no end.
    std::vector<ExperienceProgress> segments;
    int experienceAfter, rankAfter, frogbucksPaid;
    friend void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }
};

class ExperienceGainTest : public ExperienceHelperTest,
                           public testing::WithParamInterface<GainCase> {};

TEST_P(ExperienceGainTest, AGainFillsTheBarStretchByStretchAndPaysEachRankReached) {
    const GainCase& c = GetParam();
    ExperienceHelper& helper = start(c.experience, c.rank);
    EXPECT_EQ(helper.incrementExperience(c.gain), c.segments);
    EXPECT_EQ(helper.getExperience(), c.experienceAfter);
    EXPECT_EQ(helper.getRank(), c.rankAfter);
    // Read with a default of 0, because a gain that completes no rank may leave the key absent.
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), c.frogbucksPaid);
    // Only the rewards are written at once; the progression waits for save().
    EXPECT_EQ(stored(Profile::ExperienceKey), c.experience);
    helper.save();
    EXPECT_EQ(stored(Profile::ExperienceKey), c.experienceAfter);
    EXPECT_EQ(stored(Profile::RankKey), c.rankAfter);
}

// In the first case 90 + 250 is spent in turn: 10 completes rank 0 and pays 50, 200 of the
// remaining 240 completes rank 1 and pays 75, and 40 is left at the top, 125 frogbucks in all.
// Completing a rank exactly still adds a stretch from 0 to 0, so the last entry names the rank the
// player is now in. In the huge case the plain sum would overflow an int, so it stops at
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Gains, ExperienceGainTest,
    testing::Values(
        GainCase{"CrossingTwoRanksIntoTheTop",
                 90,
                 0,
                 250,
                 {{90, 100, 100, 0, true, 50}, {0, 200, 200, 1, true, 75}, {0, 40, 0, 2, false, 0}},
                 40,
                 2,
                 125},
        GainCase{"WithinOneRank", 10, 0, 20, {{10, 30, 100, 0, false, 0}}, 30, 0, 0},
        GainCase{"ExactlyCompletingARankEndsOnAnEmptyStretchOfTheNext",
                 90,
                 0,
                 10,
                 {{90, 100, 100, 0, true, 50}, {0, 0, 200, 1, false, 0}},
                 0,
                 1,
                 50},
        GainCase{
            "AtTheTopRankExperiencePilesUp", 40, 2, 5000, {{40, 5040, 0, 2, false, 0}}, 5040, 2, 0},
        GainCase{"AHugeGainAtTheTopStopsAtTheLargestNumber",
                 2147483000,
                 2,
                 2147483000,
                 {{2147483000, 2147483647, 0, 2, false, 0}},
                 2147483647,
                 2,
                 0},
        GainCase{"NothingGainedNothingChanges", 90, 0, 0, {}, 90, 0, 0}),
    [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

TEST_F(ExperienceHelperTest, LoadingPromotesPastLoweredThresholdsWithoutRewardOrSave) {
    // 350 passes both thresholds: 350 - 100 - 200 leaves 50 at rank 2.
    ExperienceHelper& helper = start(350, 0);
    EXPECT_EQ(helper.getRank(), 2);
    EXPECT_EQ(helper.getExperience(), 50);
    EXPECT_EQ(helper.getExperienceToNextRank(), 0); // the top rank has no threshold
    EXPECT_FALSE(profile().containsValue(Profile::FrogbucksKey));
    EXPECT_EQ(stored(Profile::RankKey), 0);
}

TEST_F(ExperienceHelperTest, AStoredRankBelowTheFirstCountsAsTheFirst) {
    ExperienceHelper& helper = start(20, -3);
    EXPECT_EQ(helper.getRank(), 0);
    EXPECT_EQ(helper.getExperienceToNextRank(), 100);
    EXPECT_EQ(helper.getRankReward(7), 0); // a rank the tuning pays nothing for
}

TEST_F(ExperienceHelperTest, RankNamesCountFromOneAndAchievementsFromZero) {
    EXPECT_EQ(ExperienceHelper::GetRankString(0), l10n::tr("rank_1"));
    // The same text "rank_1" belongs to rank 0 as a name but to rank 1 as an achievement, so the
    // two numberings must not be swapped.
    EXPECT_EQ(ExperienceHelper::GetAchievementId(1), "rank_1");
    EXPECT_EQ(start(0, 1).getCurrentRankString(), l10n::tr("rank_2"));
}

struct SkinCase {
    int rank;
    const char* run;
    const char* menu;
    friend void PrintTo(const SkinCase& c, std::ostream* os) { *os << "rank " << c.rank; }
};

class SkinTableTest : public testing::TestWithParam<SkinCase> {};

TEST_P(SkinTableTest, EachOfTheFirstSevenRanksHasItsSkinAndHigherRanksKeepTheLast) {
    EXPECT_EQ(ExperienceHelper::GetSkinResourceId(GetParam().rank), GetParam().run);
    EXPECT_EQ(ExperienceHelper::GetMenuSkinResourceId(GetParam().rank), GetParam().menu);
}

// Ranks 1 to 6 use the sheet numbered one higher, rank 0 the default one. The rows at -1, 7 and 19
// lie outside the table and must be held to its nearest end.
INSTANTIATE_TEST_SUITE_P(
    Ranks, SkinTableTest,
    testing::Values(SkinCase{-1, "char_default.plist", "mm_char_default.plist"},
                    SkinCase{0, "char_default.plist", "mm_char_default.plist"},
                    SkinCase{1, "char_02.plist", "mm_char_02.plist"},
                    SkinCase{6, "char_07.plist", "mm_char_07.plist"},
                    SkinCase{7, "char_07.plist", "mm_char_07.plist"},
                    SkinCase{19, "char_07.plist", "mm_char_07.plist"}),
    [](const testing::TestParamInfo<SkinCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a case name, so the minus sign
        // of -1 cannot appear in it.
        return info.param.rank < 0 ? std::string("BelowTheFirst")
                                   : "Rank" + std::to_string(info.param.rank);
    });

TEST_F(ExperienceHelperTest, TheMenuSkinSheetInTheCacheFollowsTheRank) {
    testing::UseGameAssets();
    pond::SpriteFrameCache& frames = pond::SpriteFrameCache::getInstance();
    start(0, 0).loadTexturesForCurrentRank();
    // Holding the first frame keeps its memory in use, so a new frame cannot get the same address
    // and make the comparison below meaningless.
    const pond::RefPtr<pond::SpriteFrame> first = frames.getSpriteFrameByName("mm_00000.png");
    ASSERT_NE(first.get(), nullptr);
    start(0, 3).loadTexturesForCurrentRank();
    pond::SpriteFrame* fourth = frames.getSpriteFrameByName("mm_00000.png");
    ASSERT_NE(fourth, nullptr);
    EXPECT_NE(fourth, first.get()); // the fourth rank's frog replaced the first's
    // Both sheets define this frame name. With the fourth rank's sheet taken out, a name that
    // still resolves would mean the first rank's sheet had stayed in the cache.
    frames.removeSpriteFramesFromFile("mm_char_04.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("mm_00000.png"), nullptr) << "two sheets were kept";
}

} // namespace
