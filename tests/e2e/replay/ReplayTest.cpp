// Sessions of play replayed by the real program, which must leave the same settings store, the
// same analytics log and the same audio log as when they were recorded: a change that means to
// keep the game as it is proves it here. A change that alters the game on purpose records them
// anew in the same commit:
//     DORVANEL_REPLAY_RECORD=1 ctest --preset asan -R Replay
// and the difference of the expected files shows what it altered.
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"

#include <pond/platform/SettingsStore.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One recorded session: its script in sessions/, what the store holds before it, and the
// program's options beyond the ones every session has.
struct Session {
    const char* name;
    const char* options;
    std::vector<std::pair<const char*, const char*>> storedTexts;
    bool returningPlayer; // the first-launch reward and the tutorial are behind the player
};

const Session kSessions[] = {
    {"menu", "", {}, false},
    {"first_results", "", {}, false},
    {"perks", " --fake-ads", {}, false},
    {"hard_press", "", {}, false},
    {"revive", " --fake-ads", {}, false},
    {"revive_paid_in_coins",
     "",
     {{"profile", R"({"free_revive_used":true,"frogbucks":700.0})"}},
     true},
    {"shop", " --fake-ads", {}, false},
    {"rank_up", "", {{"profile", R"({"exp":1400.0,"frogbucks":100.0,"rank":0.0})"}}, true},
};

// Failures name the session.
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// `text` with every occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ReplayTest : public testing::TestWithParam<Session> {
protected:
    ReplayTest()
        : dir_(fs::path(testing::TempDir()) / ("dorvanel_replay_" + std::string(GetParam().name) +
                                               "_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ReplayTest() override { fs::remove_all(dir_); }

    // Runs the program in the test's folder with `args`; its exit status.
    int run(const std::string& args, const char* out) const {
        const std::string command = "cd '" + dir_.string() + "' && '" DORVANEL_BINARY "' " + args +
                                    " >" + out + " 2>>err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    void prepareStore() const {
        pond::SettingsStore store;
        ASSERT_TRUE(store.open((dir_ / "store.db").string()));
        if (GetParam().returningPlayer) {
            store.setBoolForKey("firstLaunchReward", true);
            store.setBoolForKey("tutorial", true);
        }
        for (const auto& [key, text] : GetParam().storedTexts)
            store.setStringForKey(key, text);
        store.close();
    }
    // The file as it is compared: the folder of the assets, which differs between builds, is
    // named the same way everywhere.
    std::string normalised(const char* name) const {
        return Replaced(ReadAll(dir_ / name), testing::AssetsDir().string(), "<assets>");
    }

    fs::path dir_;
};

TEST_P(ReplayTest, LeavesTheRecordedStoreAndLogs) {
    const Session& session = GetParam();
    prepareStore();
    const std::string script = std::string(DORVANEL_REPLAY "/sessions/") + session.name + ".txt";
    ASSERT_EQ(run("--headless --assets '" + testing::AssetsDir().string() + "' --script '" +
                      script + "' --seed 7 --lang en --store store.db" +
                      " --analytics-log analytics.jsonl --audio-log audio.jsonl" + session.options,
                  "out.txt"),
              0)
        << ReadAll(dir_ / "err.txt");
    ASSERT_EQ(run("--print-settings --store store.db", "store.json"), 0)
        << ReadAll(dir_ / "err.txt");

    const fs::path expected = fs::path(DORVANEL_REPLAY) / "expected" / session.name;
    const char* const recording = std::getenv("DORVANEL_REPLAY_RECORD");
    for (const char* const file : {"store.json", "analytics.jsonl", "audio.jsonl"}) {
        if (recording != nullptr && *recording != '\0') {
            fs::create_directories(expected);
            WriteAll(expected / file, normalised(file));
            continue;
        }
        ASSERT_TRUE(fs::exists(expected / file)) << expected / file;
        // Compared as whole texts, so that a difference names its first line.
        EXPECT_EQ(normalised(file), ReadAll(expected / file)) << session.name << ": " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayTest, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& info) {
                             return casenames::Identifier(info.param.name);
                         });

} // namespace
