#include "e2e/Journey.h"

#include <string>
#include <vector>

namespace {

using WideScreenJourneyTest = testing::Journey;

// On a 21:9 screen the world is drawn smaller, the interface at its fitted size: taps low on the
// screen still jump, the pause button is still where it is drawn, and the run is kept as ever.
TEST_F(WideScreenJourneyTest, ARunOnA21To9ScreenJumpsPausesAndIsKept) {
    std::string out;
    ASSERT_EQ(run("--headless --size 2560x1080 --seed 7 --script '" DORVANEL_JOURNEYS
                  "/wide_screen.txt' --store store.db --lang en --shots shots"
                  " --audio-log audio.jsonl --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    EXPECT_TRUE(std::filesystem::exists(file("shots/double_jump.png")));
    EXPECT_TRUE(std::filesystem::exists(file("shots/paused.png")));

    const std::vector<rapidjson::Document> audio = logLines("audio.jsonl");
    EXPECT_GE(EffectTimes(audio, "/jump_2.wav").size(), 3u) << "three double jumps";
    // The pause held the clock for the half second before P: the time ran out that much later.
    const std::vector<rapidjson::Document> events = logLines("events.jsonl");
    const double started = EventTime(events, "ride_started");
    ASSERT_GE(started, 0.0) << ReadAll(file("events.jsonl"));
    const std::vector<double> stops = EffectTimes(audio, "/timer-stop.wav");
    ASSERT_FALSE(stops.empty()) << "the time never ran out";
    EXPECT_NEAR(stops.front() - started, 20.5, 0.05);

    rapidjson::Document result;
    ASSERT_TRUE(LastEvent(ReadAll(file("events.jsonl")), "ride_result_no_revive", result));
    const int distance = std::stoi(result["distance"].GetString());
    EXPECT_GT(distance, 3) << "the frog hardly moved";
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    EXPECT_EQ(profile["best_distance"].GetDouble(), distance);
    EXPECT_TRUE(store["tutorial"].GetBool());
}

} // namespace
