#include "serialization/JsonText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program run from a folder of its own, so that no run shares a store or a log.
class RunJourneyTest : public testing::Test {
protected:
    RunJourneyTest()
        : dir_(fs::path(testing::TempDir()) /
               ("dorvanel_run_journey_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~RunJourneyTest() override { fs::remove_all(dir_); }

    // Exit status; the program's standard output lands in `out`.
    int run(const std::string& args, std::string& out) const {
        const std::string command =
            "cd '" + dir_.string() + "' && '" DORVANEL_BINARY "' " + args + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        out = ReadAll(dir_ / "out.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string errors() const { return ReadAll(dir_ / "err.txt"); }

    // The parameters of the last analytics event of that name, as a JSON object.
    static bool LastEvent(const std::string& log, const std::string& name,
                          rapidjson::Document& params) {
        std::istringstream lines(log);
        bool found = false;
        for (std::string line; std::getline(lines, line);) {
            rapidjson::Document event;
            if (!serialization::ParseDocument(event, line.c_str()) || !event.IsObject()) continue;
            if (!event.HasMember("event") || event["event"] != name.c_str()) continue;
            params.CopyFrom(event["params"], params.GetAllocator());
            found = true;
        }
        return found;
    }

    fs::path dir_;
};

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
    ASSERT_TRUE(serialization::ParseDocument(tuning, ReadAll(DORVANEL_TUNING).c_str()));
    const double perUnit = tuning["metersToPointsCoeff"].GetDouble();
    const double perFrog = tuning["frogsToPointsCoeff"].GetDouble();
    const int score = static_cast<int>(profile["best_score"].GetDouble());
    bool explained = false;
    for (int frogs = 0; frogs <= 100 && !explained; ++frogs)
        explained =
            static_cast<int>(static_cast<float>(frogs * perFrog + distance * perUnit)) == score;
    EXPECT_TRUE(explained) << "best score " << score << " for distance " << distance;
}

} // namespace
