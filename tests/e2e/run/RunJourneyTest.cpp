/*
 * Plays one scripted journey from a fresh store, separately for each test, and judges it by what
 * the program leaves behind. The first test takes coins and distance from the analytics log, has
 * the program print its store in a second launch, and checks that the saved profile agrees with
 * them. The second reads only the audio log and follows the order of the fall and landing sounds.
 */
#include "e2e/Journey.h"

#include <cstdlib>
#include <string>

namespace {

// A player's first run from a fresh store.
using RunJourneyTest = testing::Journey;

TEST_F(RunJourneyTest, AFreshPlayersFirstRunIsScoredAndKept) {
    std::string out;
    ASSERT_EQ(run("--headless --script '" DORVANEL_JOURNEY
                  "' --store store.db --seed 7 --analytics-log events.jsonl",
                  out),
              0)
        << errors();
    const std::string log = ReadAll(dir_ / "events.jsonl");
    rapidjson::Document started, result;
    ASSERT_TRUE(LastEvent(log, "ride_started", started)) << log;
    EXPECT_STREQ(started["perks"].GetString(), "000");
    ASSERT_TRUE(LastEvent(log, "ride_result_no_revive", result)) << "the time never ran out:\n"
                                                                 << log;
    const int coins = std::atoi(result["coins_collected"].GetString());
    const int distance = std::atoi(result["distance"].GetString());
    EXPECT_GT(distance, 3) << "the frog hardly moved";

    // A second launch on the store the first one left; it prints the settings as one JSON object,
    // which is parsed below.
    ASSERT_EQ(run("--print-settings --store store.db", out), 0) << errors();
    rapidjson::Document store;
    ASSERT_TRUE(serialization::ParseDocument(store, out.c_str())) << out;
    EXPECT_TRUE(store["firstLaunchReward"].GetBool());
    EXPECT_TRUE(store["tutorial"].GetBool());
    rapidjson::Document profile;
    ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString())) << out;
    EXPECT_EQ(profile["frogbucks"].GetDouble(), 5000 + 2 * coins); // collected coins count twice
    EXPECT_EQ(profile["best_distance"].GetDouble(), distance);
    // The score is the distance and the rescued frogs (however many) at the authored rates.
    rapidjson::Document tuning;
    // The rates are read from the tuning file, so a change of rates there does not break this
    // test.
    ASSERT_TRUE(serialization::ParseDocument(tuning, ReadAll(DORVANEL_TUNING).c_str()));
    const double perUnit = tuning["metersToPointsCoeff"].GetDouble();
    const double perFrog = tuning["frogsToPointsCoeff"].GetDouble();
    const int score = static_cast<int>(profile["best_score"].GetDouble());
    bool explained = false;
    // The number of frogs is not taken from the log, so each count from 0 to 100 is tried until
    // one gives the score. At ten a unit and fifty a frog, distance 12 and score 220 are explained
    // by 2 frogs.
    for (int frogs = 0; frogs <= 100 && !explained; ++frogs)
        explained =
            static_cast<int>(static_cast<float>(frogs * perFrog + distance * perUnit)) == score;
    EXPECT_TRUE(explained) << "best score " << score << " for distance " << distance;
}

// Falls and restarts as the sound tells them: every fall into the water is followed by the
// frog coming down on ground ("respawn") before it can fall again, and a tap there sets it off.
TEST_F(RunJourneyTest, EveryFallPutsTheFrogBackOnGroundFromWhichItGoesOn) {
    std::string out;
    ASSERT_EQ(run("--headless --script '" DORVANEL_JOURNEY
                  "' --store store.db --seed 7 --audio-log audio.jsonl",
                  out),
              0)
        << errors();
    const std::string log = ReadAll(dir_ / "audio.jsonl");
    int falls = 0;
    // True from a fall until the next landing. Fall, respawn, fall, respawn passes; two falls in a
    // row fail at the second.
    bool waitingForGround = false;
    std::size_t at = 0;
    // Walks the log line by line. `at` is the start of the current line and `end` its newline;
    // text after the last newline is not looked at.
    for (std::size_t end = log.find('\n'); end != std::string::npos;
         at = end + 1, end = log.find('\n', at)) {
        const std::string line = log.substr(at, end - at);
        // The slash and the dot make this match the whole file name with whatever extension, not a
        // longer name that merely contains "fall".
        if (line.find("/fall.") != std::string::npos) {
            EXPECT_FALSE(waitingForGround) << "fell again before landing: " << line;
            waitingForGround = true;
            ++falls;
        } else if (line.find("/respawn.") != std::string::npos) {
            waitingForGround = false;
        }
    }
    // Without a single fall the checks in the loop would pass without having tested anything.
    EXPECT_GT(falls, 0) << "the journey's taps no longer make the frog fall:\n" << log;
    EXPECT_FALSE(waitingForGround) << "the last fall never came down on ground";
}

} // namespace
