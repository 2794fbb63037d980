#include "e2e/Journey.h"

#include "testing/CaseNames.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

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

// The game killed at a moment while it pays for videos again and again (the shop's loop cut
// after its n-th video began, some game time later): the stored balance holds every reward the
// log reports, and nothing more.
struct KillMoment {
    const char* name;
    int video;      // the loop is cut after this video's start
    double seconds; // of game time after it; a video rewards after one second
    int rewards;    // logged by then
};

void PrintTo(const KillMoment& moment, std::ostream* out) {
    *out << moment.name;
}

class KillDuringPurchaseTest : public testing::Journey,
                               public testing::WithParamInterface<KillMoment> {
protected:
    // The shop's loop up to the start of video `video`, then the kill.
    void writeScript(const KillMoment& moment) const {
        std::istringstream loop(ReadAll(DORVANEL_JOURNEYS "/shop_loop.txt"));
        std::ofstream script(file("killed.txt"));
        int videos = 0;
        for (std::string line; videos < moment.video && std::getline(loop, line);) {
            script << line << "\n";
            videos += line == "key enter";
        }
        script << "wait " << moment.seconds << "\nkill\n";
    }
};

TEST_P(KillDuringPurchaseTest, TheStoredBalanceHoldsEveryLoggedRewardAndNoOther) {
    writeScript(GetParam());
    std::string out;
    // The shell reports a program killed by a signal as 128 plus the signal.
    ASSERT_EQ(run("--headless --fake-ads --script killed.txt --store store.db --analytics-log "
                  "events.jsonl",
                  out),
              128 + SIGKILL)
        << errors();
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store)) << "the store does not open after the kill";
    ASSERT_TRUE(store.HasMember("profile"));
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    const double balance = profile.HasMember("frogbucks") ? profile["frogbucks"].GetDouble() : 0;
    int rewards = 0;
    for (const rapidjson::Document& event : logLines("events.jsonl"))
        rewards += event["event"] == "ad_video_view_completed";
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_EQ(balance, 5000.0 + 50.0 * rewards);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KillDuringPurchaseTest,
    testing::Values(KillMoment{"InTheFirstVideo", 1, 0.5, 0},
                    KillMoment{"RightAfterTheFirstReward", 1, 1.05, 1},
                    KillMoment{"InTheThirdVideo", 3, 0.9, 2},
                    KillMoment{"AsTheFifthClosesAfterItsReward", 5, 1.2, 5}),
    casenames::ByMember(&KillMoment::name));

} // namespace
