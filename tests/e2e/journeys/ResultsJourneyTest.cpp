/*
 * Plays scripted headless sessions that end on the results screen and checks what the tally leaves
 * behind. Each test runs the program, takes the time of the ride_result_no_revive event or a kill
 * as its reference, and then compares three records of the session: the analytics log, the audio
 * log and the store. The two rank tests must fill the store before the run, because the program
 * starts from what it finds there. Scores and coins are read back from the session and not fixed
 * here, so the expected balances and experience are worked out from them.
 */
#include "e2e/Journey.h"

#include <pond/platform/SettingsStore.h>


#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The effect files (their last path parts) the audio log shows started from `since` on, in order.
std::vector<std::string> EffectsSince(const std::vector<rapidjson::Document>& audio, double since) {
    std::vector<std::string> effects;
    for (const rapidjson::Document& call : audio) {
        if (call["t"].GetDouble() < since) continue;
        const std::string op = call["op"].GetString();
        if (op != "effect" && op != "effect_loop") continue;
        const std::string file = call["file"].GetString();
        // Keeps what follows the last /sfx/, subfolder included: a path ending in /sfx/ui/tap2.wav
        // gives ui/tap2.wav, the form the expected lists use.
        effects.push_back(file.substr(file.rfind("/sfx/") + 5));
    }
    return effects;
}

long Count(const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
}

// The time of the last analytics event of that name; negative when there is none.
double LastEventTime(const std::vector<rapidjson::Document>& events, const char* name) {
    double at = -1.0;
    for (const rapidjson::Document& event : events)
        if (event["event"] == name) at = event["t"].GetDouble();
    return at;
}

class ResultsJourneyTest : public testing::Journey {
protected:
    // The store name must match the one prepareStore fills and readProfile opens, and the log
    // names those the tests read.
    static constexpr const char* kLogs =
        " --store store.db --seed 7 --audio-log audio.jsonl --analytics-log events.jsonl";

    // A failed ASSERT here leaves only this helper, not the calling test, which goes on to its own
    // checks.
    void play(const char* script) {
        std::string out;
        ASSERT_EQ(
            run(std::string("--headless --script '" DORVANEL_JOURNEYS "/") + script + "'" + kLogs,
                out),
            0)
            << errors();
    }
    // A returning player one hundred experience short of the second rank.
    void prepareStore() const {
        pond::SettingsStore store;
        ASSERT_TRUE(store.open(file("store.db").string()));
        // With this flag set the balance counts on from the 100 below, without the 5000 a first
        // launch adds.
        store.setBoolForKey("firstLaunchReward", true);
        store.setBoolForKey("tutorial", true);
        store.setStringForKey("profile", R"({"exp":1400.0,"frogbucks":100.0,"rank":0.0})");
        store.close();
    }
    // The profile kept in the store, and the store itself.
    void readProfile(rapidjson::Document& store, rapidjson::Document& profile) const {
        ASSERT_TRUE(readStore("store.db", store));
        ASSERT_TRUE(store.HasMember("profile"));
        ASSERT_TRUE(serialization::ParseDocument(profile, store["profile"].GetString()));
    }
    // The profile keeps its numbers as doubles (1400.0), so they are read as such and cut to int.
    // A missing key counts as 0.
    static int Int(const rapidjson::Value& object, const char* key) {
        return object.HasMember(key) ? static_cast<int>(object[key].GetDouble()) : 0;
    }
};

TEST_F(ResultsJourneyTest, AFirstRunEndsOnItsTallyAndGoesHome) {
    play("results_home.txt");
    const std::vector<rapidjson::Document> events = logLines("events.jsonl");
    const double ended = LastEventTime(events, "ride_result_no_revive");
    ASSERT_GE(ended, 0.0) << ReadAll(file("events.jsonl"));
    rapidjson::Document result;
    ASSERT_TRUE(LastEvent(ReadAll(file("events.jsonl")), "ride_result_no_revive", result));
    const int coins = std::atoi(result["coins_collected"].GetString());
    const int distance = std::atoi(result["distance"].GetString());

    // The run's score became experience in the first rank, and its best score a highscore.
    rapidjson::Document store, profile;
    readProfile(store, profile);
    const int score = Int(profile, "best_score");
    EXPECT_GE(score, distance * 10) << "ten points a unit of distance, fifty a frog";
    // Any score above the distance's share must come from frogs: distance 12 with score 170 leaves
    // 50 over 120, so a second counter sound is expected.
    const bool frogs = score > distance * 10;

    // The tally's sounds in their order (the frogs counter only when frogs were rescued), then
    // the key's tap and the menu's music.
    const std::vector<rapidjson::Document> audio = logLines("audio.jsonl");
    // Starting a hundredth of a second late leaves out effects logged at the very moment the run
    // ended.
    const std::vector<std::string> tally = EffectsSince(audio, ended + 0.01);
    std::vector<std::string> expected{"coins.wav", "counter.wav"};
    if (frogs) expected.push_back("counter.wav");
    expected.insert(expected.end(), {"counter-last.wav", "ui/tap2.wav"});
    // The size is checked first because the next line takes an iterator that far into the tally.
    // Only the beginning is compared, so later sounds do no harm.
    ASSERT_GE(tally.size(), expected.size()) << ReadAll(file("audio.jsonl"));
    EXPECT_EQ(std::vector<std::string>(tally.begin(), tally.begin() + expected.size()), expected);
    EXPECT_EQ(Count(tally, "new_rank.wav"), 0);
    bool menuMusic = false;
    for (const rapidjson::Document& call : audio)
        menuMusic = menuMusic || (call["t"].GetDouble() > ended && call["op"] == "music" &&
                                  std::string(call["file"].GetString()).ends_with("/menu.mp3"));
    EXPECT_TRUE(menuMusic) << "home to the menu";

    // A new profile starts at no experience, so the total equals the score. This holds only while
    // the run stays short of the first rank's 1500.
    EXPECT_EQ(Int(profile, "exp"), score);
    EXPECT_EQ(Int(profile, "rank"), 0);
    EXPECT_EQ(Int(profile, "frogbucks"), 5000 + 2 * coins);
    ASSERT_TRUE(store.HasMember("highscores"));
    EXPECT_EQ(std::string(store["highscores"].GetString()),
              "{\"best_score\":" + std::to_string(score) + "}");
    EXPECT_FALSE(store.HasMember("achievements")) << "no rank reached";
}

TEST_F(ResultsJourneyTest, ARunThatCompletesARankCelebratesItPaysItsRewardAndPlaysAgain) {
    prepareStore();
    play("rank_up_restart.txt");
    const std::vector<rapidjson::Document> events = logLines("events.jsonl");
    const double ended = LastEventTime(events, "ride_result_no_revive");
    ASSERT_GE(ended, 0.0) << ReadAll(file("events.jsonl"));
    EXPECT_GE(LastEventTime(events, "new_rank_1"), ended);
    rapidjson::Document result;
    ASSERT_TRUE(LastEvent(ReadAll(file("events.jsonl")), "ride_result_no_revive", result));
    const int coins = std::atoi(result["coins_collected"].GetString());

    const std::vector<std::string> tally = EffectsSince(logLines("audio.jsonl"), ended + 0.01);
    EXPECT_EQ(Count(tally, "new_rank.wav"), 1);
    EXPECT_EQ(Count(tally, "counter-last.wav"), 0) << "the rank-up has its own sound";
    // The last start can only lie after the end of the run if a second run began.
    EXPECT_GT(LastEventTime(events, "ride_started"), ended) << "Enter played again";

    rapidjson::Document store, profile;
    readProfile(store, profile);
    EXPECT_EQ(Int(profile, "rank"), 1);
    // The prepared profile has no best score, so best_score is this run's. Completing the rank
    // takes 1500 off: a score of 400 would leave 1400 + 400 - 1500 = 300.
    EXPECT_EQ(Int(profile, "exp"), 1400 + Int(profile, "best_score") - 1500);
    // The 100 prepared, the run's coins twice, and 25 for the rank.
    EXPECT_EQ(Int(profile, "frogbucks"), 100 + 2 * coins + 25);
    ASSERT_TRUE(store.HasMember("achievements"));
    EXPECT_STREQ(store["achievements"].GetString(), R"(["rank_1"])");
}

// The experience is kept the moment the results open: a program killed in the middle of the
// tally, before the bar has finished, has it in its store.
TEST_F(ResultsJourneyTest, AProgramKilledDuringTheTallyKeepsTheRunsExperience) {
    prepareStore();
    std::string out;
    // Calls run directly, since play accepts no exit status but 0.
    const int status = run(std::string("--headless --script '" DORVANEL_JOURNEYS
                                       "/results_killed.txt'") +
                               kLogs,
                           out);
    // The shell reports a program killed by a signal as 128 plus the signal.
    ASSERT_EQ(status, 128 + SIGKILL) << "the program was not killed in the tally:\n" << errors();
    const std::vector<rapidjson::Document> events = logLines("events.jsonl");
    ASSERT_GE(LastEventTime(events, "new_rank_1"), 0.0) << "the results never tallied";
    const std::vector<std::string> heard = EffectsSince(logLines("audio.jsonl"), 0.0);
    // The rank's event is already logged while its sound is not, which places the kill between the
    // opening of the results and the bar filling up.
    EXPECT_EQ(Count(heard, "new_rank.wav"), 0) << "killed before the bar reached the rank";

    rapidjson::Document store, profile;
    readProfile(store, profile);
    const int score = Int(profile, "best_score");
    // The rank needs 100 more experience. With a smaller score the rank and experience expected
    // below would not apply.
    ASSERT_GT(score, 100) << "the run scores enough to complete the rank";
    EXPECT_EQ(Int(profile, "rank"), 1);
    EXPECT_EQ(Int(profile, "exp"), 1400 + score - 1500);
    EXPECT_STREQ(store["achievements"].GetString(), R"(["rank_1"])");
}

} // namespace
