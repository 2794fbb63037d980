/*
 * Plays one scripted run with a fixed seed and compares the analytics log with the exact list of
 * events it should hold. Events() turns the parsed log lines into names and text parameters, which
 * are then checked by position. The store and the audio log are read afterwards to confirm what
 * the run left behind and that it ended on the menu's music.
 */
#include "e2e/Journey.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using AnalyticsJourneyTest = testing::Journey;

// An analytics event as the log shows it: its name and its parameters, every value a text.
struct Logged {
    std::string name;
    std::map<std::string, std::string> params;
};

// A parameter that is not a string fails the test and is left out of the map. Lines are expected
// to have both event and params.
std::vector<Logged> Events(const std::vector<rapidjson::Document>& lines) {
    std::vector<Logged> events;
    for (const rapidjson::Document& line : lines) {
        Logged event{line["event"].GetString(), {}};
        EXPECT_TRUE(line["params"].IsObject()) << event.name;
        for (const auto& param : line["params"].GetObject()) {
            EXPECT_TRUE(param.value.IsString()) << event.name << " " << param.name.GetString();
            if (param.value.IsString())
                event.params[param.name.GetString()] = param.value.GetString();
        }
        events.push_back(std::move(event));
    }
    return events;
}

// Digits only: "12" passes, while "", "-3" and "1.5" do not.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST_F(AnalyticsJourneyTest, ARunReportsItsEventsInOrderWithTheirParameters) {
    std::string out;
    ASSERT_EQ(run("--headless --script '" DORVANEL_JOURNEYS "/analytics.txt' --store store.db"
                  " --lang en --seed 7 --audio-log audio.jsonl --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    const std::vector<Logged> events = Events(logLines("events.jsonl"));
    std::vector<std::string> names;
    for (const Logged& event : events)
        names.push_back(event.name);
    const std::vector<std::string> expected = {"perk_purchased_magnet", "ride_started",
                                               "revive_dismissed", "ride_result_no_revive"};
    // Stops here on a mismatch, since the checks below index events 0 to 3.
    ASSERT_EQ(names, expected) << ReadAll(file("events.jsonl"));

    EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"type", "coins"}}));
    // Only the magnet was taken, which is logged as 100.
    EXPECT_EQ(events[1].params, (std::map<std::string, std::string>{{"perks", "100"}}));
    EXPECT_TRUE(events[2].params.empty());
    ASSERT_EQ(events[3].params.size(), 2u);
    EXPECT_TRUE(IsWholeNumber(events[3].params.at("coins_collected")));
    EXPECT_TRUE(IsWholeNumber(events[3].params.at("distance")));

    // The free power-up was the player's first: the store remembers it, and the menu is back.
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    rapidjson::Document profile;
    // The profile is stored as JSON text inside a string of the store, so it needs a second parse.
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    EXPECT_TRUE(profile.HasMember("free_perk_used")) << store["profile"].GetString();
    // Each music call overwrites the one before, leaving the last one played.
    std::string lastMusic;
    for (const rapidjson::Document& call : logLines("audio.jsonl"))
        if (call["op"] == "music") lastMusic = call["file"].GetString();
    EXPECT_TRUE(lastMusic.ends_with("/menu.mp3")) << lastMusic;
}

} // namespace
