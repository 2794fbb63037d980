#include "e2e/Journey.h"

#include <string>

namespace {

// Times (game seconds) at which the audio log shows `file` played as an effect once the run's
// music has begun.
std::vector<double> EffectTimesInTheRun(const std::vector<rapidjson::Document>& audio,
                                        const std::string& file) {
    std::vector<double> times;
    bool inRun = false;
    for (const rapidjson::Document& call : audio) {
        const std::string played = call["file"].GetString();
        if (call["op"] == "music") inRun = played.ends_with("/game.mp3");
        if (inRun && call["op"] == "effect" && played.ends_with(file))
            times.push_back(call["t"].GetDouble());
    }
    return times;
}

// The time of the first analytics event of that name; negative when there is none.
class TutorialJourneyTest : public testing::Journey {
protected:
    void play(const char* script) {
        std::string out;
        ASSERT_EQ(run(std::string("--headless --script '" DORVANEL_JOURNEYS "/") + script +
                          "' --store store.db --lang de --audio-log audio.jsonl"
                          " --analytics-log events.jsonl",
                      out),
                  0)
            << errors();
    }
};

TEST_F(TutorialJourneyTest, AFirstRunShowsTheTutorialOnceAndTheRunStartsAfterIt) {
    play("first_run.txt");
    rapidjson::Document store;
    ASSERT_TRUE(readStore("store.db", store));
    ASSERT_TRUE(store.HasMember("tutorial"));
    EXPECT_TRUE(store["tutorial"].GetBool());

    // Two page turns, each with its tap, and the ride starts only after the second.
    const std::vector<double> turns = EffectTimesInTheRun(logLines("audio.jsonl"), "/ui/tap.wav");
    ASSERT_EQ(turns.size(), 2u);
    const double started = EventTime(logLines("events.jsonl"), "ride_started");
    ASSERT_GE(started, 0.0) << ReadAll(file("events.jsonl"));
    EXPECT_GT(started, turns[1] + 0.2);

    // The next run, with the same store, starts on its first tap.
    std::filesystem::remove(file("audio.jsonl"));
    std::filesystem::remove(file("events.jsonl"));
    play("later_run.txt");
    EXPECT_TRUE(EffectTimesInTheRun(logLines("audio.jsonl"), "/ui/tap.wav").empty());
    EXPECT_GE(EventTime(logLines("events.jsonl"), "ride_started"), 0.0);
}

} // namespace
