#include "e2e/Journey.h"

#include <pond/platform/SettingsStore.h>

#include <string>
#include <vector>

namespace {

using DailyJourneyTest = testing::Journey;

const std::string kDaily = " --script '" DORVANEL_JOURNEYS "/daily.txt'";

std::string Session(const std::string& date, int seed, const std::string& folder) {
    return "--headless --lang en --date " + date + " --seed " + std::to_string(seed) + kDaily +
           " --shots " + folder + " --store " + folder + ".db --analytics-log " + folder +
           ".events --audio-log " + folder + ".audio";
}

// The stored record of a day's course, parsed.
bool DayRecord(const rapidjson::Document& store, const char* key, rapidjson::Document& record) {
    return store.HasMember(key) &&
           serialization::ParseDocument(record, store[key].GetString()) && record.IsObject();
}

// A day's course is the same for every player that day whatever else drew on chance, and
// another day's is another: the same script gives the same picture, or another one.
TEST_F(DailyJourneyTest, OneDayLaysOneCourseForEveryoneAndTheNextDayAnother) {
    std::string out;
    ASSERT_EQ(run(Session("2027-01-04", 1, "a"), out), 0) << errors();
    ASSERT_EQ(run(Session("2027-01-04", 99, "b"), out), 0) << errors();
    ASSERT_EQ(run(Session("2027-01-05", 1, "c"), out), 0) << errors();
    const std::string picture = ReadAll(file("a/later.png"));
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, ReadAll(file("b/later.png"))) << "the same day laid another course";
    EXPECT_NE(picture, ReadAll(file("c/later.png"))) << "the next day laid the same course";

    // The run is kept as the day's: one try, its score as the best, its taps as the ghost; the
    // endless course's best is not touched.
    rapidjson::Document store;
    ASSERT_TRUE(readStore("a.db", store));
    rapidjson::Document day;
    ASSERT_TRUE(DayRecord(store, "daily.2027-01-04", day)) << ReadAll(file("a.db"));
    EXPECT_EQ(day["tries"].GetInt(), 1);
    EXPECT_GT(day["best"].GetInt(), 0);
    EXPECT_GE(day["ghost"]["taps"].Size(), 50u);
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    EXPECT_FALSE(profile.HasMember("best_score"));
    rapidjson::Document started;
    EXPECT_TRUE(LastEvent(ReadAll(file("a.events")), "ride_started", started));
    EXPECT_FALSE(EffectTimes(logLines("a.audio"), "/jump_1.wav").empty());
}

// Assist mode slows the whole run, clock included: the twenty seconds of a run without a clock
// picked up last twenty-five seconds of game time, and its best is kept apart.
TEST_F(DailyJourneyTest, AssistModeRunsSlowerAndKeepsABestOfItsOwn) {
    const auto session = [this](const std::string& name, bool assist) {
        {
            pond::SettingsStore prepared;
            prepared.open(file(name + ".db").string());
            prepared.setBoolForKey("AssistMode", assist);
            prepared.close();
        }
        std::string out;
        EXPECT_EQ(run("--headless --lang en --seed 3 --script '" DORVANEL_JOURNEYS
                      "/one_tap.txt' --store " + name + ".db --analytics-log " + name +
                          ".events --audio-log " + name + ".audio",
                      out),
                  0)
            << errors();
        const double started = EventTime(logLines(name + ".events"), "ride_started");
        const std::vector<double> stops = EffectTimes(logLines(name + ".audio"), "/timer-stop.wav");
        return stops.empty() ? -1.0 : stops.front() - started;
    };
    EXPECT_NEAR(session("full", false), 20.0, 0.05);
    EXPECT_NEAR(session("assist", true), 20.0 / 0.8, 0.05);

    const auto profile = [this](const std::string& store) {
        rapidjson::Document settings;
        EXPECT_TRUE(readStore(store, settings));
        rapidjson::Document stored;
        EXPECT_TRUE(serialization::ParseDocument(stored, settings["profile"].GetString()));
        return stored;
    };
    const rapidjson::Document full = profile("full.db");
    const rapidjson::Document assist = profile("assist.db");
    EXPECT_TRUE(full.HasMember("best_distance"));
    EXPECT_FALSE(full.HasMember("best_distance_assist"));
    EXPECT_TRUE(assist.HasMember("best_distance_assist"));
    EXPECT_FALSE(assist.HasMember("best_distance")) << "the full-speed best was touched";
}

} // namespace
