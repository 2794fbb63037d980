/*
 * Plays scripted journeys that spend or earn frogbucks and checks the balance, the analytics
 * events and the sounds against each other. play() runs the program, then loads the store and the
 * profile inside it; the profile helpers read that result, while logged() and effects() read the
 * log files again at each call. The same tests run with and without fake ads, so most expectations
 * choose between a watched video and a payment. A second fixture kills the game in the middle of
 * its payments and compares the stored balance with the logged rewards.
 */
#include "e2e/Journey.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

struct AdsCase {
    const char* name;
    bool fakeAds;
    const char* language = "en"; // the device's: Japanese prices and offers mix two faces
};

std::string CaseName(const testing::TestParamInfo<AdsCase>& info) {
    return info.param.name;
}

// Journeys where frogbucks are spent or earned, played with and without the stand-in ad service.
class FrogbucksJourneyTest : public testing::Journey, public testing::WithParamInterface<AdsCase> {
protected:
    // Has to come first in a test, as it fills store_ and profile_. It returns void because the
    // ASSERT macros require that, so results are left in members.
    void play(const char* script) {
        std::string out;
        ASSERT_EQ(run(std::string("--headless --seed 7 --lang ") + GetParam().language +
                          " --script '" DORVANEL_JOURNEYS "/" + script +
                          "' --store store.db --shots shots --audio-log audio.jsonl" +
                          " --analytics-log events.jsonl" +
                          (GetParam().fakeAds ? " --fake-ads" : ""),
                      out),
                  0)
            << errors();
        ASSERT_TRUE(readStore("store.db", store_)) << "no store";
        ASSERT_TRUE(store_.HasMember("profile")) << "no profile";
        ASSERT_TRUE(serialization::ParseDocument(profile_, store_["profile"].GetString()));
    }
    // A key the profile does not hold reads as 0.
    double profileNumber(const char* key) const {
        return profile_.HasMember(key) ? profile_[key].GetDouble() : 0.0;
    }
    bool profileFlag(const char* key) const {
        return profile_.HasMember(key) && profile_[key].GetBool();
    }
    // The value of `param` of every analytics event called `name`, in order.
    std::vector<std::string> logged(const char* name, const char* param) const {
        std::vector<std::string> values;
        // An event without the parameter still adds an entry, such as "<no type>", so the list
        // keeps one value per event and a comparison shows where it was absent.
        for (const rapidjson::Document& event : logLines("events.jsonl"))
            if (event["event"] == name)
                values.push_back(event["params"].HasMember(param)
                                     ? event["params"][param].GetString()
                                     : "<no " + std::string(param) + ">");
        return values;
    }
    // The slash in front makes the whole file name match, so a sound whose name merely ends the
    // same way is not counted.
    long effects(const std::string& sound) const {
        long count = 0;
        for (const rapidjson::Document& call : logLines("audio.jsonl"))
            if (call["op"] == "effect" &&
                std::string(call["file"].GetString()).ends_with("/" + sound + ".wav"))
                ++count;
        return count;
    }
    using Strings = std::vector<std::string>;

    rapidjson::Document store_, profile_;
};

TEST_P(FrogbucksJourneyTest, ThreePerksTakenBeforeTheFirstRunAreChargedAtItsFirstTap) {
    play("perks.txt");
    const bool video = GetParam().fakeAds;
    EXPECT_TRUE(profileFlag("free_perk_used"));
    // The magnet free, the triple jump for a video or 80, the clocks for 100 by a hard press.
    EXPECT_EQ(profileNumber("frogbucks"), 5000 - 100 - (video ? 0 : 80));
    // The free magnet is logged as coins too, so the type alone does not tell whether anything was
    // paid.
    EXPECT_EQ(logged("perk_purchased_magnet", "type"), Strings{"coins"});
    EXPECT_EQ(logged("perk_purchased_triplejump", "type"), Strings{video ? "ad" : "coins"});
    EXPECT_EQ(logged("perk_purchased_clocks", "type"), Strings{"coins"});
    EXPECT_EQ(logged("ride_started", "perks"), Strings{"111"});
    // The triple jump's video is logged under the prize name trampoline.
    EXPECT_EQ(logged("ad_video_view_completed", "prize"),
              video ? Strings{"trampoline"} : Strings{});
    EXPECT_EQ(effects("perk_buy"), 3);
}

TEST_P(FrogbucksJourneyTest, TheFirstReviveIsFreeAndTheSecondRunsPaysOrWatches) {
    play("revive.txt");
    const bool video = GetParam().fakeAds;
    EXPECT_TRUE(profileFlag("free_revive_used"));
    // A revive earned by video adds no second revive_accepted; it shows up as a completed video
    // instead. Both ways give two revives, hence the same sound counts below.
    EXPECT_EQ(logged("revive_accepted", "type"),
              (video ? Strings{"free"} : Strings{"free", "coins"}));
    EXPECT_EQ(logged("ad_video_view_completed", "prize"), video ? Strings{"revive"} : Strings{});
    EXPECT_EQ(effects("timepick"), 2);
    EXPECT_EQ(effects("revive_timer"), 6); // two 3-2-1 countdowns
    // The exact balance is left open here; paying must only not take it below zero.
    EXPECT_GE(profileNumber("frogbucks"), 0.0);
    for (const char* offer : {"free_offer", "paid_offer"})
        EXPECT_TRUE(std::filesystem::exists(file("shots/" + std::string(offer) + ".png"))) << offer;
}

TEST_P(FrogbucksJourneyTest, TheMenusShopPaysForAWatchedVideo) {
    play("shop.txt");
    const bool video = GetParam().fakeAds;
    EXPECT_EQ(logged("shop_open", "source"), Strings{"main_menu"});
    EXPECT_EQ(profileNumber("frogbucks"), 5000 + (video ? 50 : 0));
    EXPECT_EQ(logged("ad_video_view_completed", "prize"), video ? Strings{"coins"} : Strings{});
    EXPECT_EQ(effects("new_rank"), video ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, FrogbucksJourneyTest,
                         testing::Values(AdsCase{"WithoutAnAdService", false},
                                         AdsCase{"WithFakeAds", true},
                                         AdsCase{"InJapaneseWithoutAnAdService", false, "ja"}),
                         CaseName);

// The game killed at some moment while it pays for videos again and again: whatever was written
// last, the stored balance is whole and holds every reward the log reports.
class KillDuringPurchaseTest : public testing::Journey, public testing::WithParamInterface<int> {
protected:
    void playAndKillAfter(std::chrono::milliseconds delay) const {
        // Forks and execs without a shell in between, so the process id is the game's own and the
        // kill reaches it directly.
        const pid_t game = fork();
        if (game == 0) {
            // The child leaves by _exit when a step fails, so it does not run the test program's
            // exit handlers or flush its copied buffers.
            if (chdir(dir_.c_str()) != 0) _exit(3);
            // The path appears twice because the second is the program's argv[0]. The closing null
            // needs the cast, since the argument list is variadic and must end in a char pointer.
            execl(DORVANEL_BINARY, DORVANEL_BINARY, "--headless", "--fake-ads", "--script",
                  DORVANEL_JOURNEYS "/shop_loop.txt", "--store", "store.db", "--analytics-log",
                  "events.jsonl", static_cast<char*>(nullptr));
            _exit(4);
        }
        // A failed fork gives -1, and kill() with -1 would signal every process this user may
        // signal.
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(delay);
        // SIGKILL cannot be caught, so the game gets no chance to finish a write or close its
        // store.
        kill(game, SIGKILL);
        int status = 0;
        // Waits until the game is really gone, and reaps it, before the store is opened again.
        waitpid(game, &status, 0);
    }
};

TEST_P(KillDuringPurchaseTest, TheStoredBalanceIsWholeAndLosesNoReward) {
    playAndKillAfter(std::chrono::milliseconds(GetParam()));
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store)) << "the store does not open after the kill";
    if (!store.HasMember("profile")) return; // killed before the first write: nothing to lose
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    const double balance = profile.HasMember("frogbucks") ? profile["frogbucks"].GetDouble() : 0;
    long rewards = 0;
    // A last line cut off by the kill does not parse, so logLines() drops it and that reward
    // counts as not logged.
    for (const rapidjson::Document& event : logLines("events.jsonl"))
        if (event["event"] == "ad_video_view_completed") ++rewards;
    // The reward is stored before it is logged, so the store may hold one more than the log.
    const double paid = balance - 5000;
    // With 3 logged rewards the balance may be 5150 or 5200; anything else means a reward was
    // lost, paid twice or partly written.
    EXPECT_TRUE(paid == 50.0 * rewards || paid == 50.0 * (rewards + 1))
        << "balance " << balance << " after " << rewards << " logged rewards";
}

// Milliseconds from the start of the game, spread so that the kill lands at different stages of
// the run.
INSTANTIATE_TEST_SUITE_P(KilledAfter, KillDuringPurchaseTest, testing::Values(700, 1500, 3000),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "ms";
                         });

} // namespace
