// Bad stores, bad packaged data and bad scripts, each met by the real program: every one gets a
// clear answer (its exit status and one line on stderr) and the documented fallback.
#include "GameProcess.h"
#include "testing/CaseNames.h"

#include <pond/platform/SettingsStore.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

namespace {

using namespace storetest;

// The build's assets seen through links, with one file replaced by `text` (none: removed).
void MirrorAssets(const fs::path& to, const std::string& replaced = "",
                  const std::optional<std::string>& text = std::nullopt) {
    // The links store the paths found here as they stand, so DORVANEL_ASSETS_BUILT has to be
    // absolute: a relative target would be resolved from the link's own folder.
    const fs::path from = DORVANEL_ASSETS_BUILT;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        // The iterator reaches a folder before its contents, so the real folder stands in the
        // mirror by the time links are put into it. Only files are links, which lets one of them
        // be swapped without touching the build.
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    if (replaced.empty()) return;
    // The link has to go before the new text is written. A stream opened on the link would follow
    // it and overwrite the built asset that the other tests use.
    fs::remove(to / replaced);
    if (text) std::ofstream(to / replaced, std::ios::binary) << *text;
}

void WriteStore(const fs::path& path, const std::map<std::string, std::string>& texts) {
    pond::SettingsStore store;
    store.open(path.string());
    // With this mark set the program does not take the store for a first launch's, so the cases
    // can compare amounts such as 777 or 120 with what they stored.
    store.setBoolForKey("firstLaunchReward", true);
    for (const auto& [key, text] : texts)
        store.setStringForKey(key, text);
}

// Writes `text` under `key` as a text, whatever kind the key had.
void StoreText(const fs::path& path, const std::string& key, const std::string& text) {
    // Goes to SQLite directly, because setBoolForKey and setStringForKey each choose the kind
    // themselves. The settings table must exist already, so WriteStore comes first.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, 2, ?2)",
                       -1, &statement, nullptr);
    // The length -1 reads up to the terminating NUL, and SQLITE_TRANSIENT makes SQLite take its
    // own copy of the text.
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(statement);
    // Finalized before the close, since sqlite3_close refuses a connection that still has a
    // statement.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A store whose last writes are only in its write-ahead log: a first launch killed in its run,
// and the log's index gone with the machine's memory.
void LeaveLogOfAKill(const fs::path& folder) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program starts. Its last command ends the program in mid-run, without an
    // orderly close of the store.
    std::ofstream(folder / "killed.txt") << "wait 2\nkey p\nwait 1\nkill\n";
    GameProcess(folder, {"--headless", "--store", "store.db", "--script", "killed.txt"}, "killed")
        .wait();
    // SQLite can rebuild this index from the log, so removing it loses no data but forces the next
    // reader to recover.
    fs::remove(folder / "store.db-shm");
}

void WriteRandomBytes(const fs::path& path) {
    // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
    std::mt19937 random(18);
    std::string bytes(8192, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The result is a valid SQLite file, so opening it succeeds and only its tables tell that it is
// not a settings store.
void WriteOtherProgramsDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('shopping')", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Looks at names directly in the folder and matches any part of them: "store.db" also finds
// "store.db-wal", while "store.db-" does not find "store.db.corrupt-1".
bool HasFileWith(const fs::path& folder, const std::string& part) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) return true;
    return false;
}

bool StoreHasKeyWith(const fs::path& folder, const std::string& part) {
    const StoreView view = ViewStore(folder, "store.db");
    // Asks for `printed` and not `ok`, so a profile text that does not parse cannot hide the other
    // keys. Without a printed object GetObject would have nothing to walk.
    if (!view.printed) return false;
    for (const auto& member : view.settings.GetObject())
        if (std::string(member.name.GetString()).find(part) != std::string::npos) return true;
    return false;
}

// One row of the table: `make` prepares the folder, the program runs there with `args`, and its
// exit and stderr are compared before `afterwards` inspects what is left. Both functions may be
// null, for a case that needs no preparation or no later check.
struct BadInput {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    std::vector<std::string> args; // after the program name, run in the folder
    int status;
    const char* says; // part of the one line on stderr; "" when the run says nothing
    std::function<bool(const fs::path& folder)> afterwards = nullptr;
    bool unprivileged = false; // run where file permissions apply, also under root
    int lines = 1;             // on stderr, when it says something
};

// GoogleTest finds this by argument type and prints the case's words instead of the bytes of the
// struct.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.what;
}

// Has to stay above kCases: objects of one source file are initialized from top to bottom, and the
// table copies this list.
const std::vector<std::string> kShortRun = {"--headless", "--store", "store.db", "--seconds", "3"};

// Takes `args` by value, so the shared kShortRun is left unchanged for the next case.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Captures copies because the function runs much later, in the test body. An absent text removes
// the file, while an empty one would leave an empty file.
std::function<void(const fs::path&)> BrokenAsset(const std::string& file,
                                                 std::optional<std::string> text) {
    return [file, text](const fs::path& folder) { MirrorAssets(folder / "assets", file, text); };
}

std::function<void(const fs::path&)> Script(const std::string& text) {
    return [text](const fs::path& folder) { std::ofstream(folder / "play.txt") << text; };
}

// The expected statuses follow a pattern: 0 when the run goes on with a fallback, 1 when needed
// assets are missing or broken, 2 for a bad script or option, 4 when a first launch cannot create
// its store. Broken English strings end the run with 1, a broken German table does not.
const BadInput kCases[] = {
    {"a store of random bytes", [](const fs::path& f) { WriteRandomBytes(f / "store.db"); },
     kShortRun, 0, "is unreadable",
     [](const fs::path& f) {
         // Both halves are needed: the unreadable file is kept under another name, and a working
         // store has taken its place.
         return HasFileWith(f, "store.db.corrupt-") &&
                ViewStore(f, "store.db").flag("firstLaunchReward");
     }},
    {"another program's database",
     [](const fs::path& f) { WriteOtherProgramsDatabase(f / "store.db"); }, kShortRun, 0,
     "another program's database",
     [](const fs::path& f) { return HasFileWith(f, "store.db.corrupt-"); }},
    {"a profile text that does not read",
     [](const fs::path& f) {
         WriteStore(f / "store.db", {{"profile", "{\"frogbucks\":51"}});
     },
     kShortRun, 0, "the stored profile cannot be read",
     [](const fs::path& f) { return StoreHasKeyWith(f, "profile.unreadable-"); }},
    {"achievements that are not a list",
     [](const fs::path& f) {
         // This is well-formed JSON, so parsing succeeds and only the kind of the value is wrong.
         WriteStore(f / "store.db", {{"achievements", "{\"rank_1\":1}"}});
     },
     kShortRun, 0, "the stored achievements cannot be read",
     [](const fs::path& f) { return StoreHasKeyWith(f, "achievements.unreadable-"); }},
    {"a store in a folder that cannot be written",
     [](const fs::path& f) {
         WriteStore(f / "store.db", {{"profile", "{\"frogbucks\":777.0}"}});
         fs::permissions(f / "store.db",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         // Taken away only after the store is written. The execute bits stay, so files inside can
         // still be opened by name, but none can be created, renamed or removed.
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
     },
     kShortRun, 0, "cannot be written",
     [](const fs::path& f) {
         // The part "store.db-" covers SQLite's side files, such as store.db-wal, so the run must
         // have left neither those nor a lock file, and the 777 must be unchanged.
         return !HasFileWith(f, "store.db-") && !HasFileWith(f, ".lock") &&
                ViewStore(f, "store.db").number("frogbucks") == 777.0;
     },
     true},
    {"a first launch in a folder that cannot be written",
     [](const fs::path& f) {
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
     },
     kShortRun, 4, "cannot be written",
     [](const fs::path& f) { return !HasFileWith(f, "store.db"); },
     true, 2},
    {"broken English strings", BrokenAsset("data/l10n/en/strings.json", "{\"play\":"),
     With(kShortRun, {"--assets", "assets"}), 1, "data/l10n/en/strings.json is broken"},
    {"a broken gameplay configuration", BrokenAsset("data/gameplay_config.json", "[1, 2"),
     With(kShortRun, {"--assets", "assets"}), 1, "data/gameplay_config.json is broken"},
    {"a broken main menu", BrokenAsset("data/main_menu.json", "{\"__class\": }"),
     With(kShortRun, {"--assets", "assets"}), 1, "data/main_menu.json is broken"},
    {"no splash document", BrokenAsset("data/splash.json", std::nullopt),
     With(kShortRun, {"--assets", "assets"}), 1, "data/splash.json is broken (it is missing)"},
    {"no results document", BrokenAsset("data/results_dialog.json", std::nullopt),
     With(kShortRun, {"--assets", "assets"}), 1, "data/results_dialog.json is broken (it is missing)"},
    {"an empty results document", BrokenAsset("data/results_dialog.json", "{}"),
     With(kShortRun, {"--assets", "assets"}), 1,
     "data/results_dialog.json is broken (it names no class for its root)"},
    {"a first-launch mark written as a word",
     [](const fs::path& f) {
         WriteStore(f / "store.db", {{"profile", "{\"frogbucks\":120.0}"}});
         // Replaces the true that WriteStore has just stored under the same key. The 120 frogbucks
         // checked afterwards would differ if the word were read as false and a first-launch
         // reward added.
         StoreText(f / "store.db", "firstLaunchReward", "yes");
     },
     kShortRun, 0, "the flag firstLaunchReward holds the text \"yes\"; read as true",
     [](const fs::path& f) { return ViewStore(f, "store.db").number("frogbucks") == 120.0; }},
    {"frogbucks stored as a text",
     [](const fs::path& f) {
         WriteStore(f / "store.db", {{"profile", "{\"frogbucks\":\"5000\",\"exp\":3.0}"}});
     },
     kShortRun, 0, "frogbucks is the text \"5000\"; read as the number it holds",
     [](const fs::path& f) {
         return ViewStore(f, "store.db").text.find("10000") == std::string::npos;
     }},
    {"frogbucks stored as null",
     [](const fs::path& f) {
         WriteStore(f / "store.db", {{"profile", "{\"frogbucks\":null,\"exp\":3.0}"}});
     },
     kShortRun, 0, "frogbucks is null, not a number; read as 0",
     [](const fs::path& f) { return ViewStore(f, "store.db").flag("firstLaunchReward"); }},
    {"a script that starts with a byte-order mark",
     Script("\xEF\xBB\xBFwait 1\n"),
     {"--headless", "--store", "store.db", "--script", "play.txt"},
     0,
     ""},
    {"a script of endless waits",
     Script([] {
         std::string waits;
         for (int i = 0; i < 3000; ++i)
             waits += "wait 3600\n";
         return waits;
     }()),
     {"--headless", "--store", "store.db", "--script", "play.txt"},
     2,
     "line 2778: the script's waits add up to more than 10000000 s"},
    {"a step of a ten-millionth of a second",
     nullptr,
     {"--headless", "--store", "store.db", "--seconds", "5", "--step", "1e-7"},
     2,
     "--step takes seconds from 0.001 to 1"},
    {"a log left by a kill, printed", LeaveLogOfAKill, {"--print-settings", "--store", "store.db"},
     0, "",
     [](const fs::path& f) {
         // The folder began empty, so the tutorial flag can only come from the killed run.
         // LeaveLogOfAKill removed store.db-shm, so finding it here would mean that a later
         // program left one behind.
         return ViewStore(f, "store.db").flag("tutorial") && !fs::exists(f / "store.db-shm");
     }},
    {"a log left by a kill, in a folder that cannot be written",
     [](const fs::path& f) {
         // The killed run has to write its store and log, so it comes before the folder is closed
         // to writing.
         LeaveLogOfAKill(f);
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
     },
     kShortRun, 0, "cannot be written",
     [](const fs::path& f) {
         return ViewStore(f, "store.db").flag("tutorial") && !fs::exists(f / "store.db-shm");
     },
     true},
    {"no assets at all", nullptr, With(kShortRun, {"--assets", "nowhere"}), 1, "no assets folder"},
    {"a broken German table", BrokenAsset("data/l10n/de/strings.json", "{"),
     With(kShortRun, {"--assets", "assets", "--lang", "de"}), 0, "l10n/de/strings.json is broken"},
    {"a relative assets folder",
     [](const fs::path& f) {
         // The mirror is complete, with nothing replaced. The program starts inside the folder, so
         // the plain name "assets" resolves there, and the run must stay silent to its end.
         MirrorAssets(f / "assets");
         std::ofstream(f / "play.txt") << "wait 2\nkey p\nwait 1.5\ntap 300 400\nwait 1\n"
                                          "tap 300 400\nwait 5\n";
     },
     {"--headless", "--store", "store.db", "--assets", "assets", "--script", "play.txt"},
     0,
     ""},
    {"a folder as the script",
     [](const fs::path& f) { fs::create_directory(f / "play.txt"); },
     {"--headless", "--store", "store.db", "--script", "play.txt"},
     2,
     "is a folder"},
    {"an endless script",
     nullptr,
     {"--headless", "--store", "store.db", "--script", "/dev/zero"},
     2,
     "larger than 16 MiB"},
    {"an endless wait",
     Script("wait 1e300\n"),
     {"--headless", "--store", "store.db", "--script", "play.txt"},
     2,
     "0 to 3600"},
    {"a word of 900 KiB",
     Script(std::string(900 << 10, 'w') + "\n"),
     {"--headless", "--store", "store.db", "--script", "play.txt"},
     2,
     "unknown command 'wwwwwwwwww"},
};

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, GetsAClearAnswerAndItsFallback) {
    const BadInput& input = GetParam();
    const ScratchFolder folder("dorvanel_bad_input_" + casenames::Identifier(input.what));
    if (input.make) input.make(folder.path());
    // Asked only under root, where the program would have to change to the nobody user. Otherwise
    // permissions already apply to the test's own user.
    if (input.unprivileged && geteuid() == 0 && !NobodyCanRun())
        GTEST_SKIP() << "the nobody user cannot reach the program in this build's folder";
    GameProcess game(folder.path(), input.args, "game", input.unprivileged);
    // Waiting comes before err() is read, as the file is complete only once the program has ended.
    // A crash gives minus the signal number, which matches no expected status.
    EXPECT_EQ(game.wait(), input.status) << game.err();
    const std::string err = game.err();
    // An empty `says` demands a silent run and `lines` is then ignored; the search below finds an
    // empty text in any output.
    EXPECT_EQ(LineCount(err), std::string(input.says).empty() ? 0 : input.lines) << err;
    EXPECT_NE(err.find(input.says), std::string::npos) << err;
    // Matters most for the word of 900 KiB, 921600 characters, which the message may quote only in
    // part.
    EXPECT_LT(err.size(), 400u) << "the line echoes too much of the input";
    if (input.afterwards) {
        EXPECT_TRUE(input.afterwards(folder.path()));
    }
}

// The test names are made from `what`, so two cases must not reduce to the same identifier:
// GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, testing::ValuesIn(kCases),
                         casenames::ByMember(&BadInput::what));

} // namespace
