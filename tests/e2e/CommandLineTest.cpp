// Mistakes on the command line and unusable surroundings, through the real program: each gets
// its exit status and one line that says what is wrong, and leaves nothing behind it.
#include "testing/CaseNames.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

struct Case {
    const char* name;
    const char* env;  // assignments before the program, after `env`
    const char* args; // run in a fresh folder holding an empty folder "sub"
    int status;
    const char* said; // the one line on stderr holds this; "" for no line at all
    const char* shown = ""; // standard output holds this
    int lines = 1;          // lines on stderr when `said` is not empty
};

class CommandLineTest : public testing::TestWithParam<Case> {
protected:
    CommandLineTest() {
        std::string pattern = fs::path(testing::TempDir()) / "command-line-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        fs::create_directory(dir_ / "sub");
    }
    ~CommandLineTest() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_P(CommandLineTest, ExitsWithItsStatusAndOneLine) {
    const Case& c = GetParam();
    ASSERT_FALSE(dir_.empty());
    // No display, no save folder of the player's: the folder stands in for both. A run that
    // hangs is ended, and shows as status 124.
    const std::string command = "cd '" + dir_.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=\"$PWD/data\" "
                                "XDG_RUNTIME_DIR=\"$PWD\" " +
                                c.env + " timeout 120 '" DORVANEL_BINARY "' " + c.args +
                                " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    const std::string out = ReadAll(dir_ / "out.txt");
    const std::string err = ReadAll(dir_ / "err.txt");
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << out << err;
    if (*c.said == '\0') {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.lines) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    // A refused store makes no folder, no store and no lock beside it.
    if (c.status == 2) {
        std::vector<std::string> left = Entries(dir_);
        std::erase_if(left, [](const std::string& n) { return n == "out.txt" || n == "err.txt"; });
        EXPECT_EQ(left, std::vector<std::string>{"sub"});
        EXPECT_TRUE(Entries(dir_ / "sub").empty());
    }
}

constexpr const char* kHint = " (dorvanel --help lists the arguments)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        Case{"unknown argument", "", "--bogus", 2, "dorvanel: unknown argument '--bogus'"},
        Case{"unknown argument after version", "", "--version --bogus", 2, "'--bogus'"},
        Case{"unknown argument after help", "", "--help --bogus", 2, "'--bogus'"},
        Case{"missing value", "", "--headless --seconds", 2, "--seconds needs a value"},
        Case{"headless option in the window", "", "--size 800x600", 2, "--size needs --headless"},
        Case{"store in a folder that is not there", "", "--headless --store nowhere/s.db", 2,
             "there is no folder nowhere "},
        Case{"store in a folder within a missing one", "", "--headless --store sub/a/b/s.db", 2,
             "there is no folder sub/a/b "},
        Case{"store that is a folder", "", "--headless --store sub", 2, "--store sub is a folder"},
        // One line when the store is met, one naming what was not saved at the end.
        Case{"store that cannot be opened", "", "--headless --store /proc/dorvanel.db", 4,
             "/proc/dorvanel.db cannot be written", "", 2},
        Case{"assets folder that is not the game's", "", "--headless --store s.db --assets sub",
             1, "is not the game's assets folder"},
        Case{"unknown language", "", "--headless --store s.db --lang xx", 0,
             "--lang xx is not a language of the game"},
        Case{"language from a locale name", "", "--headless --store s.db --lang de_DE.UTF-8", 0,
             ""},
        Case{"language code in capitals", "", "--headless --store s.db --lang JA", 0, ""},
        Case{"display with no server", "DISPLAY=:65123", "--store s.db", 0, "",
             "cannot open a window on DISPLAY=:65123"},
        Case{"no display", "", "--store s.db", 0, "", "no display"}),
    casenames::ByMember(&Case::name));

// Every refused argument's line ends in the same hint, and nothing more follows it.
TEST(CommandLineHint, FollowsEveryRefusedArgument) {
    std::string pattern = fs::path(testing::TempDir()) / "hint-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path err = fs::path(pattern) / "err.txt";
    std::system(("'" DORVANEL_BINARY "' --headless --step 0 2>'" + err.string() + "'").c_str());
    EXPECT_EQ(ReadAll(err), std::string("dorvanel: --step takes seconds from 0.001 to 1") +
                                kHint);
    fs::remove_all(pattern);
}

// A headless run that is sent SIGTERM (a soak ended by the clock) or SIGINT (Ctrl+C) ends as the
// game's own quit would: exit status 0, the store closed with the launch's progress in it.
class StopSignalTest : public testing::TestWithParam<const char*> {};

TEST_P(StopSignalTest, EndsAHeadlessRunAsAQuit) {
    std::string pattern = fs::path(testing::TempDir()) / "stop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The signal goes once the game is under way: its first sound is the sign.
    const std::string command =
        "cd '" + dir.string() + "' && timeout 120 sh -c '\"" DORVANEL_BINARY
        "\" --headless --seconds 3600 --store s.db --audio-log a.jsonl 2>err.txt & game=$!; "
        "until grep -q . a.jsonl 2>/dev/null; do sleep 0.05; done; kill -" +
        std::string(GetParam()) + " $game; wait $game'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << ReadAll(dir / "err.txt");
    EXPECT_EQ(ReadAll(dir / "err.txt"), "");
    EXPECT_TRUE(fs::exists(dir / "s.db"));
    EXPECT_FALSE(fs::exists(dir / "s.db-journal"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, testing::Values("TERM", "INT"),
                         casenames::ByValue());

} // namespace
