#include "e2e/Journey.h"

#include <string>

namespace {

using TuningJourneyTest = testing::Journey;

// The file of the last music the audio log shows started.
std::string LastMusic(const std::vector<rapidjson::Document>& audio) {
    std::string last;
    for (const rapidjson::Document& call : audio)
        if (call["op"] == "music") last = call["file"].GetString();
    return last;
}

TEST_F(TuningJourneyTest, TheTuningScreenOpensOverARunThatGoesOnAndKeepsNothing) {
    std::string out;
    ASSERT_EQ(run("--headless --developer --script '" DORVANEL_JOURNEYS "/tuning.txt'"
                  " --store store.db --lang en --shots shots --audio-log audio.jsonl"
                  " --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    EXPECT_TRUE(std::filesystem::exists(file("shots/tuning.png")));

    // Nothing of the tuning is kept: the store holds what any first run leaves.
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    for (const auto& member : store.GetObject()) {
        const std::string key = member.name.GetString();
        EXPECT_TRUE(key == "profile" || key == "tutorial" || key == "firstLaunchReward" ||
                    key == "mainMenuOpenCounter" || key == "achievements" || key == "highscores")
            << key;
    }
    // The ride started before the screen and reports nothing about it.
    const std::vector<rapidjson::Document> events = logLines("events.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_STREQ(events.front()["event"].GetString(), "ride_started");
    for (const rapidjson::Document& event : events)
        EXPECT_EQ(std::string(event["event"].GetString()).find("tuning"), std::string::npos);
    // The run is still the screen when the journey ends: its music is the last one begun.
    EXPECT_TRUE(LastMusic(logLines("audio.jsonl")).ends_with("/game.mp3"));
}

} // namespace
