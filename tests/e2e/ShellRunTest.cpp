/*
 * Runs the built program through the shell, as a user would, and checks its exit status, its
 * output streams and the files it leaves behind. run() changes into the test's own folder, sends
 * both streams to files there and reads them back into an Outcome, so relative names such as s.db
 * land in that folder. The tests cover printing settings, scripted headless runs, argument
 * mistakes and the demo played when there is no display. Status 2 is what they expect for a wrong
 * command line or script.
 */
#include <pond/platform/SettingsStore.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes one shell word of any text. A quote cannot be escaped inside single quotes, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A fresh folder per test, so runs never share a store, a log or the player's real save.
class ShellRunTest : public testing::Test {
protected:
    ShellRunTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running at the same time apart; the folder is
        // cleared first because an earlier process may have had the same id.
        dir_ = fs::path(testing::TempDir()) /
               (std::string("dorvanel_e2e_") + info->name() + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ShellRunTest() override { fs::remove_all(dir_); }

    fs::path file(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    // Runs the program with `args` (and `env` assignments before it) and collects its output.
    Outcome run(const std::string& args, const std::string& env = "") const {
        // Both env and args go into the command as raw shell text, so callers quote their own
        // paths. That also lets env hold a whole command prefix, such as env -u DISPLAY, and not
        // only assignments.
        const std::string command = "cd " + Quote(dir_.string()) + " && " + env + " " +
                                    Quote(DORVANEL_BINARY) + " " + args + " >out.txt 2>err.txt";
        Outcome result;
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not an exit code, so it has to be unpacked; -1 stands
        // for a shell that did not exit normally.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadAll(dir_ / "out.txt");
        result.err = ReadAll(dir_ / "err.txt");
        return result;
    }

    // Width and height from a PNG's header; 0 x 0 when it is not a PNG.
    static std::pair<int, int> PngSize(const fs::path& path) {
        const std::string bytes = ReadAll(path);
        // The 24 bytes are the 8-byte signature, the first chunk's length and type with 4 bytes
        // each, then width and height with 4 bytes each.
        if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
        // PNG numbers have their highest byte first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800. Without
        // the unsigned cast, bytes above 127 could count as negative.
        const auto word = [&](std::size_t at) {
            int value = 0;
            for (std::size_t i = 0; i < 4; ++i)
                value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
            return value;
        };
        return {word(16), word(20)};
    }

    fs::path dir_;
};

TEST_F(ShellRunTest, PrintSettingsShowsTheStoreAsSortedJson) {
    const std::string store = (dir_ / "settings.db").string();
    {
        pond::SettingsStore& settings = pond::SettingsStore::getInstance();
        ASSERT_TRUE(settings.open(store));
        settings.setIntegerForKey("highscore", 1250);
        settings.setBoolForKey("sound", false);
        // A quote, a backslash and a newline have to come out escaped, while the two-byte UTF-8
        // letter passes through unchanged.
        settings.setStringForKey("name", "Fr\"o\\g \xc3\xa4\n");
        settings.setIntegerForKey("coins", -3);
        // The store is written by the test's own process, so it is closed before the program opens
        // the same file.
        settings.close();
    }
    const Outcome r = run("--print-settings --store " + Quote(store));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"coins\":-3,\"highscore\":1250,\"name\":\"Fr\\\"o\\\\g "
                     "\xc3\xa4\\n\",\"sound\":false}\n");
}

TEST_F(ShellRunTest, ABadScriptLineStopsBeforeAnythingRuns) {
    const fs::path script = file("bad.txt", "# opening\nwait 1\n\ntap 10\nwait 1\n");
    const Outcome r = run("--headless --script " + Quote(script.string()) +
                          " --store s.db --audio-log audio.jsonl --shots shots");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "line 4: tap takes two numbers, X and Y\n");
    EXPECT_FALSE(fs::exists(dir_ / "audio.jsonl"));
    EXPECT_FALSE(fs::exists(dir_ / "shots"));
}

TEST_F(ShellRunTest, AScriptedRunWritesItsShotsAndLogs) {
    // A shot name gets .png added unless it already has it. The shot after quit must never be
    // taken.
    const fs::path script =
        file("run.txt", "wait 0.5\nshot start\ntap 568 320\nkey back\nhard 100 100\n"
                        "background\nwait 1\nforeground\nshot later.png\nquit\nshot never\n");
    const Outcome r = run("--headless --script " + Quote(script.string()) +
                          " --shots shots --store s.db --size 800x450 --seed 3 --lang de"
                          " --audio-log audio.jsonl --analytics-log analytics.jsonl");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PngSize(dir_ / "shots" / "start.png"), std::make_pair(800, 450));
    EXPECT_EQ(PngSize(dir_ / "shots" / "later.png"), std::make_pair(800, 450));
    EXPECT_FALSE(fs::exists(dir_ / "shots" / "never.png"));
    EXPECT_TRUE(fs::exists(dir_ / "audio.jsonl"));
    EXPECT_TRUE(fs::exists(dir_ / "analytics.jsonl"));
    EXPECT_TRUE(fs::exists(dir_ / "s.db"));
}

TEST_F(ShellRunTest, AShotsFolderWithoutShotsGetsTheLastFrame) {
    const Outcome timed = run("--headless --seconds 2 --shots plain --store s.db --size 400x300");
    EXPECT_EQ(timed.status, 0) << timed.err;
    EXPECT_EQ(PngSize(dir_ / "plain" / "final.png"), std::make_pair(400, 300));

    const fs::path script = file("one.txt", "wait 1\nshot menu\nwait 1\n");
    const Outcome shot = run("--headless --shots named --store s.db --script " +
                             Quote(script.string()));
    EXPECT_EQ(shot.status, 0) << shot.err;
    EXPECT_TRUE(fs::exists(dir_ / "named" / "menu.png"));
    EXPECT_FALSE(fs::exists(dir_ / "named" / "final.png")) << "a script with shots has its own";
}

TEST_F(ShellRunTest, VersionAndHelpAnswerWithoutStartingTheGame) {
    // The data folder does not exist yet, so any save the program created would show up in the
    // check at the end.
    const Outcome version = run("--version", "XDG_DATA_HOME=" + Quote((dir_ / "data").string()));
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("dorvanel ") + DORVANEL_VERSION + "\n");
    const Outcome help = run("--help", "XDG_DATA_HOME=" + Quote((dir_ / "data").string()));
    EXPECT_EQ(help.status, 0);
    for (const char* listed : {"--headless", "--version", "wait S", "tap X Y", "shot NAME", "quit"})
        EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    EXPECT_FALSE(fs::exists(dir_ / "data")) << "no save folder for a question";
}

TEST_F(ShellRunTest, ArgumentMistakesExitWithStatusTwo) {
    for (const char* args : {"--headless --seconds", "--headless --frames 3", "--seconds 2",
                             "--headless --script missing.txt"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    const Outcome shotless =
        run("--headless --store s.db --script " + Quote(file("s", "shot x\n").string()));
    EXPECT_EQ(shotless.status, 2);
    EXPECT_EQ(shotless.err, "line 1: shot needs a --shots folder\n");
}

TEST_F(ShellRunTest, WithoutADisplayTheWindowModeRunsADemo) {
    // Dropping both display variables is not enough for Wayland, whose clients fall back to a
    // default socket in XDG_RUNTIME_DIR; pointing that at the test's folder leaves none to find.
    const Outcome r =
        run("", "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + Quote(dir_.string()) +
                    " XDG_DATA_HOME=" + Quote((dir_ / "data").string()));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    const std::size_t at = r.out.find(dir_.string() + "/dorvanel-demo-");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The demo folder's name ends in a part not known beforehand, so the path is cut from the
    // output, from its start to the end of that line.
    const fs::path shots = r.out.substr(at, r.out.find('\n', at) - at);
    int pngs = 0;
    for (const auto& entry : fs::directory_iterator(shots))
        pngs += entry.path().extension() == ".png";
    EXPECT_GE(pngs, 3);
    // The demo plays: past the menu and the tutorial, the frog is set running.
    std::ifstream events(shots / "events.jsonl");
    // The empty braces make the end-of-stream iterator, so this takes the whole file.
    const std::string logged{std::istreambuf_iterator<char>(events), {}};
    EXPECT_NE(logged.find("\"ride_started\""), std::string::npos) << logged;
    EXPECT_FALSE(fs::exists(dir_ / "data")) << "the demo leaves the player's save alone";
}

} // namespace
