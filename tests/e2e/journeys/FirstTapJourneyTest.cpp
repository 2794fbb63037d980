#include "e2e/Journey.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// A screen and where its three perk buttons are drawn (design units, origin bottom left).
struct Screen {
    const char* name;
    const char* size;
    const char* perks[3];
};

class FirstTapJourneyTest : public testing::Journey, public testing::WithParamInterface<Screen> {
protected:
    // The tutorial's two pages turned, then a tap in the middle of the screen, where a player
    // taps, straight after (the frog still drops onto its ground); then, 0.02 s apart, a hard
    // press on each perk button as the panel slides away, and the time left to run out.
    std::string script() const {
        std::string text = "wait 2\nkey p\nwait 1.5\ntap 300 150\nwait 0.5\ntap 300 150\n"
                           "wait 0.35\ntap 568 320\n";
        for (const char* perk : GetParam().perks)
            text += std::string("wait 0.02\nhard ") + perk + "\n";
        return text + "wait 1\nshot running\nwait 21\nkey back\nwait 3\n"; // no revive
    }
};

TEST_P(FirstTapJourneyTest, ATapInTheMiddleRunsAndThePerksRefuseOnceItHasStarted) {
    std::ofstream(file("first_tap.txt")) << script();
    std::string out;
    ASSERT_EQ(run(std::string("--headless --size ") + GetParam().size +
                      " --seed 5 --script first_tap.txt --store store.db --lang en --shots shots"
                      " --audio-log audio.jsonl --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    const std::string events = ReadAll(file("events.jsonl"));
    rapidjson::Document started;
    ASSERT_TRUE(LastEvent(events, "ride_started", started)) << events;
    EXPECT_STREQ(started["perks"].GetString(), "000");
    for (const char* perk :
         {"perk_purchased_magnet", "perk_purchased_triplejump", "perk_purchased_clocks"}) {
        rapidjson::Document taken;
        EXPECT_FALSE(LastEvent(events, perk, taken)) << perk;
    }

    const std::vector<rapidjson::Document> audio = logLines("audio.jsonl");
    EXPECT_TRUE(EffectTimes(audio, "/perk_buy.wav").empty()) << "a perk was taken";
    // No dialog held the run up: its time ran out 20 s after it started.
    const std::vector<double> stops = EffectTimes(audio, "/timer-stop.wav");
    ASSERT_FALSE(stops.empty()) << "the time never ran out";
    EXPECT_NEAR(stops.front() - EventTime(logLines("events.jsonl"), "ride_started"), 20.0, 0.05);

    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    EXPECT_FALSE(profile.HasMember("free_perk_used") && profile["free_perk_used"].GetBool())
        << "the free perk was spent";
    // The first launch's 5000 and what the run collected, twice: nothing was charged.
    rapidjson::Document result;
    ASSERT_TRUE(LastEvent(events, "ride_result_no_revive", result)) << events;
    const int coins = std::stoi(result["coins_collected"].GetString());
    EXPECT_EQ(profile["frogbucks"].GetDouble(), 5000 + 2 * coins);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FirstTapJourneyTest,
    testing::Values(Screen{"Wide16To9", "1136x640", {"742 89", "898 89", "1054 89"}},
                    Screen{"Square4To3", "1024x768", {"742 89", "898 89", "1054 89"}},
                    Screen{"Wide21To9", "2560x1080", {"841 67", "958 67", "1075 67"}}),
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
