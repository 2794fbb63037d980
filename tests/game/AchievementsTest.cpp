/*
 * Plays launches of the game against a settings store in memory and checks what the achievements
 * manager holds, what its listeners hear and which JSON text is stored. Savers subscribed to the
 * manager's two events write each change to the store, and restoring reads the text back into the
 * manager. The manager is one shared instance that outlives each test, so the fixture has to empty
 * it and remove its callbacks, or one test would leak into the next.
 */
#include "game/AchievementsManager.h"
#include "game/AchievementsStorage.h"
#include "game/ProfileStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::AchievementsManager;

// Launches of the game against a store that lives in memory across them: each launch empties
// the manager as a fresh process would have it, subscribes the savers and restores.
class AchievementsTest : public testing::Test {
protected:
    // The test's own listeners stay subscribed across launches, unlike the savers, so they would
    // also hear any event raised by restoring.
    AchievementsTest() {
        listeners_.unlock = manager().achievementUnlocked +=
            [this](const std::string& id) { unlocks.push_back(id); };
        listeners_.highscore = manager().highscoreImproved +=
            [this](const std::string& name, int value) { improvements.emplace_back(name, value); };
    }
    ~AchievementsTest() override {
        // This runs while the members still exist. The callbacks must be gone before store_,
        // unlocks and improvements are destroyed.
        endLaunch();
        manager().achievementUnlocked -= listeners_.unlock;
        manager().highscoreImproved -= listeners_.highscore;
    }

    void launch() {
        // Ending the previous launch first keeps a second pair of savers from piling up and makes
        // sure that whatever the manager holds afterwards came from the store.
        endLaunch();
        savers_ = game::SubscribeAchievementsSavers(store_);
        game::RestoreAchievements(store_);
    }
    void endLaunch() {
        // The savers go before the manager is emptied, so that emptying it cannot reach the store,
        // which has to survive as it would a restart. On the first launch savers_ is still in its
        // default state, and removing it must do nothing.
        manager().achievementUnlocked -= savers_.unlock;
        manager().highscoreImproved -= savers_.highscore;
        savers_ = {};
        forget();
    }
    static void forget() {
        manager().setUnlockedAchievements({});
        manager().setHighscores({});
    }
    static AchievementsManager& manager() { return AchievementsManager::instance(); }
    // The fallback tells a key that was never written from one that holds empty text.
    std::string stored(const char* key) const { return store_.getStringForKey(key, "<none>"); }

    pond::SettingsStore store_; // never opened: memory only
    game::AchievementsSavers savers_;
    // Reuses the savers' type merely as a pair of subscription handles, needed later to
    // unsubscribe.
    game::AchievementsSavers listeners_;
    std::vector<std::string> unlocks;
    std::vector<std::pair<std::string, int>> improvements;
};

TEST_F(AchievementsTest, UnlocksAreStoredSortedAndOnceAndSurviveARestart) {
    launch();
    EXPECT_EQ(stored(game::kAchievementsStoreKey), "<none>"); // a fresh install has nothing
    manager().unlockAchievement("rank_2");
    manager().unlockAchievement("rank_1");
    // A repeated unlock raises no event. Listeners hear the ids in the order of unlocking, while
    // the stored list is sorted.
    manager().unlockAchievement("rank_2");
    EXPECT_EQ(unlocks, (std::vector<std::string>{"rank_2", "rank_1"}));
    EXPECT_EQ(stored(game::kAchievementsStoreKey), R"(["rank_1","rank_2"])");

    launch();
    EXPECT_EQ(manager().getUnlockedAchievements(),
              (AchievementsManager::Achievements{"rank_1", "rank_2"}));
    EXPECT_EQ(unlocks.size(), 2u); // restoring tells no one
    manager().unlockAchievement("rank_1");
    EXPECT_EQ(unlocks.size(), 2u);
}

TEST_F(AchievementsTest, AHighscoreIsKeptOnlyWhenImprovedAndSurvivesARestart) {
    launch();
    manager().reportHighscore("best_score", 100);
    manager().reportHighscore("best_score", 90);
    // Equalling the best is no improvement, so of these three reports only the first is announced.
    manager().reportHighscore("best_score", 100);
    EXPECT_EQ(stored(game::kHighscoresStoreKey), R"({"best_score":100})");
    manager().reportHighscore("best_score", 120);
    EXPECT_EQ(improvements,
              (std::vector<std::pair<std::string, int>>{{"best_score", 100}, {"best_score", 120}}));
    EXPECT_EQ(stored(game::kHighscoresStoreKey), R"({"best_score":120})");

    launch();
    // This is refused only because 120 was restored; in an empty manager 110 would be a first
    // value and be taken.
    manager().reportHighscore("best_score", 110);
    EXPECT_EQ(manager().getHighscores().at("best_score"), 120);
    manager().reportHighscore("longest_jump", -5); // any first value is an improvement
    EXPECT_EQ(manager().getHighscores().at("longest_jump"), -5);
}

struct BadText {
    const char* name;
    const char* achievements;
    const char* highscores;
    friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }
};

class AchievementsBadTextTest : public AchievementsTest,
                                public testing::WithParamInterface<BadText> {};

TEST_P(AchievementsBadTextTest, UnreadableStoredTextGivesEmptySetsThatTheNextChangeOverwrites) {
    // Old content is planted so that the empty sets checked below prove that restoring replaces
    // what the manager held, even when the text cannot be read.
    manager().setUnlockedAchievements({"left_over"});
    manager().setHighscores({{"left_over", 1}});
    store_.setStringForKey(game::kAchievementsStoreKey, GetParam().achievements);
    store_.setStringForKey(game::kHighscoresStoreKey, GetParam().highscores);
    // The steps of launch are done by hand, because launch would begin by emptying the manager and
    // wipe the planted content.
    savers_ = game::SubscribeAchievementsSavers(store_);
    testing::internal::CaptureStderr();
    game::RestoreAchievements(store_);
    const std::string warnings = testing::internal::GetCapturedStderr();
    // One warning line for each of the two damaged keys.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_TRUE(manager().getUnlockedAchievements().empty());
    EXPECT_TRUE(manager().getHighscores().empty());
    manager().unlockAchievement("rank_1");
    manager().reportHighscore("best_score", 7);
    EXPECT_EQ(stored(game::kAchievementsStoreKey), R"(["rank_1"])");
    EXPECT_EQ(stored(game::kHighscoresStoreKey), R"({"best_score":7})");
    // The bad texts were kept aside before the saves above replaced them.
    std::map<std::string, std::string> aside;
    for (const auto& [key, value] : store_.entries())
        if (key.find(".unreadable-") != std::string::npos)
            aside[key.substr(0, key.find('.'))] = store_.getStringForKey(key);
    // A key such as "name.unreadable-1" was cut at its first dot to "name" to compare it with the
    // original, which works only while the store keys contain no dot.
    EXPECT_EQ(aside, (std::map<std::string, std::string>{
                         {game::kAchievementsStoreKey, GetParam().achievements},
                         {game::kHighscoresStoreKey, GetParam().highscores}}));
}

// The first row does not parse: a list left open and a key without quotes. The second is valid
// JSON with the root kinds swapped, an object for the list and a list for the object.
INSTANTIATE_TEST_SUITE_P(
    Texts, AchievementsBadTextTest,
    testing::Values(BadText{"NotJson", "[\"rank_1\"", "{best_score:3}"},
                    BadText{"WrongRootKinds", R"({"rank_1":true})", R"([["best_score",3]])"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

// A stored list with repeats, a number and a null: the one real id is kept, the rest skipped
// with one line, and what is stored next never holds an empty id.
TEST_F(AchievementsTest, BadStoredEntriesAreSkippedAndNeverStoredAgain) {
    store_.setStringForKey(game::kAchievementsStoreKey, R"(["rank_2","rank_2",5,null])");
    testing::internal::CaptureStderr();
    launch();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager().getUnlockedAchievements(), (AchievementsManager::Achievements{"rank_2"}));
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    // An empty id is ignored without an event, so it cannot get into the next stored list.
    manager().unlockAchievement("");
    EXPECT_TRUE(unlocks.empty());
    manager().unlockAchievement("rank_3");
    EXPECT_EQ(stored(game::kAchievementsStoreKey), R"(["rank_2","rank_3"])");
}

TEST_F(AchievementsTest, DuplicateStoredIdsCollapseIntoOne) {
    store_.setStringForKey(game::kAchievementsStoreKey, R"(["rank_3","rank_1","rank_3"])");
    launch();
    EXPECT_EQ(manager().getUnlockedAchievements(),
              (AchievementsManager::Achievements{"rank_1", "rank_3"}));
}

} // namespace
