/*
 * Exercises pond::SettingsStore against real SQLite files in a temporary folder: what survives
 * reopening, how one kind of value reads as another, and what happens when the file, the disk or a
 * lock fails. The base fixture supplies a path, a retry policy whose pauses are counted, and a way
 * to read the path back through a second store, so results are judged by what reached the disk as
 * well as by memory. Disk faults are switched on with testing::setDiskFaults and cleared before
 * the disk is inspected. Warnings are checked by capturing stderr around the calls concerned.
 * Crash cases fork a child that dies by SIGKILL, and the parent opens what it left.
 */
#include "pond/platform/SettingsStore.h"

#include "testing/DiskFaults.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using pond::SettingsStore;
using Entries = std::map<std::string, SettingsStore::Entry>;

// Reads in binary so that two snapshots can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts newline characters, so a last line without one is not counted. The tests use it as the
// number of warnings, which holds only while a warning is a single line ending in a newline.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Retries that never sleep: the pauses they would take are counted instead, and a test may act
// in one of them (let go of a lock, say), as another program would while the store waits.
struct Pauses {
    int taken = 0;
    // Called with the number of the pause under way, counted from 1 because taken goes up first.
    // It is looked up at each pause, so a test may set it after the store has already been given
    // its policy.
    std::function<void(int pause)> during;

    SettingsStore::RetryPolicy policy() {
        SettingsStore::RetryPolicy retries;
        retries.lockWait = std::chrono::milliseconds(0);
        // The lambda keeps a pointer to this object, so a Pauses must stay in place for as long as
        // a store uses its policy. In the fixture it is a member, while the stores are locals of
        // the test body and go first.
        retries.sleep = [this](std::chrono::milliseconds) {
            ++taken;
            if (during) during(taken);
        };
        return retries;
    }
};

// A store file in a folder that does not exist yet, inside a fresh temporary folder.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        testing::setDiskFaults({});
        // mkdtemp overwrites the X characters in place, which is why the pattern is a mutable
        // string and why it is copied to folder_ only afterwards. The profile folder is named but
        // not created, so a plain open must make it.
        std::string pattern = (fs::temp_directory_path() / "pond-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "profile" / "settings.db").string();
    }
    // Clears the faults a second time because a test stopped by a failed ASSERT skips its own
    // reset, and the next one would start on a failing disk.
    void TearDown() override {
        testing::setDiskFaults({});
        fs::remove_all(folder_);
    }

    // Reads the path through a new store, so the result comes from the disk and not from the
    // memory of the store under test. It draws on the same pauses_, so a test checks pauses_.taken
    // before calling it. The check is an EXPECT because ASSERT macros need a function returning
    // void.
    Entries reopened() {
        SettingsStore store(pauses_.policy());
        EXPECT_TRUE(store.open(path_));
        return store.entries();
    }

    // The folder must exist by now, since directory_iterator throws on a missing one. The order of
    // the result is unspecified, so callers look at an element only after checking that there is
    // exactly one.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& file : fs::directory_iterator(fs::path(path_).parent_path())) {
            if (file.path().filename().string().starts_with("settings.db.corrupt-"))
                found.push_back(file.path());
        }
        return found;
    }

    fs::path folder_;
    std::string path_;
    Pauses pauses_;
};

TEST_F(SettingsStoreTest, ValuesKeepTheirKindAcrossReopen) {
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold just "a".
    const std::string withZero("a\0b", 3);
    {
        SettingsStore store(pauses_.policy());
        ASSERT_TRUE(store.open(path_));
        store.setBoolForKey("SoundOn", false);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("max", INT_MAX);
        store.setStringForKey("empty", "");
        store.setStringForKey("lang", "zh");
        store.setStringForKey("zero", withZero);
        store.setStringForKey("quote's \"key\"", "{\"frogbucks\":5000}");
        store.setIntegerForKey("rated", 1);
        store.setBoolForKey("rated", true); // a new kind replaces the old one
        store.setIntegerForKey("gone", 7);
        store.deleteValueForKey("gone");
    }
    // The maps are compared whole, so a leftover "gone" would fail the test. Entries compare by
    // the kind they hold as well as by value: "rated" read back as the integer 1 would not equal
    // true.
    const Entries expected = {{"SoundOn", false},
                              {"min", INT_MIN},
                              {"max", INT_MAX},
                              {"empty", std::string()},
                              {"lang", std::string("zh")},
                              {"zero", withZero},
                              {"quote's \"key\"", std::string("{\"frogbucks\":5000}")},
                              {"rated", true}};
    EXPECT_EQ(reopened(), expected);
    EXPECT_EQ(reopened(), expected); // opening alone changes nothing
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheirDefaults) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("coins", 5);
    store.deleteValueForKey("coins");
    // The shared instance, which this test neither opens nor writes, must answer just like an open
    // store whose key was set and then deleted.
    for (SettingsStore* s : {&store, &pond::SettingsStore::getInstance()}) {
        EXPECT_TRUE(s->getBoolForKey("coins", true));
        EXPECT_FALSE(s->getBoolForKey("coins"));
        EXPECT_EQ(s->getIntegerForKey("coins", -3), -3);
        EXPECT_EQ(s->getIntegerForKey("coins"), 0);
        EXPECT_EQ(s->getStringForKey("coins", "none"), "none");
        EXPECT_EQ(s->getStringForKey("coins"), "");
    }
    store.close();
    EXPECT_TRUE(reopened().empty());
}

// How a value of one kind reads as each kind; a missing optional means "gives the default".
struct Conversion {
    SettingsStore::Entry stored;
    std::optional<bool> asBool;
    std::optional<int> asInt;
    // Not optional, because in each row of the table the string getter gives the stored value's
    // own text. Even a stored empty string reads as "" and not as the default.
    std::string asString;
};

class SettingsConversionTest : public testing::TestWithParam<Conversion> {};

TEST_P(SettingsConversionTest, ReadsAsEveryKind) {
    const Conversion c = GetParam();
    SettingsStore store; // never opened: memory only
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The setter is picked by the exact type held, so the value is stored as its own kind.
            // Testing with is_same keeps a bool from passing as an int, which an implicit
            // conversion would allow.
            if constexpr (std::is_same_v<T, bool>)
                store.setBoolForKey("k", value);
            else if constexpr (std::is_same_v<T, int>)
                store.setIntegerForKey("k", value);
            else
                store.setStringForKey("k", value);
        },
        c.stored);
    // Asked with both defaults, so that a real answer can be told from a fallback. The empty
    // string gives true and then false, following the default, while "frogs" gives true both
    // times. For integers a single default is enough, as 99 is no row's expected number.
    EXPECT_EQ(store.getBoolForKey("k", true), c.asBool.value_or(true));
    EXPECT_EQ(store.getBoolForKey("k", false), c.asBool.value_or(false));
    EXPECT_EQ(store.getIntegerForKey("k", 99), c.asInt.value_or(99));
    EXPECT_EQ(store.getStringForKey("k", "default"), c.asString);
    // Reading a value as another kind must not rewrite it: after all the getters the text "12
    // frogs" is still stored as text, not as 12.
    EXPECT_EQ(store.entries(), (Entries{{"k", c.stored}}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsConversionTest, testing::Values(
    Conversion{true, true, 1, "true"},
    Conversion{false, false, 0, "false"},
    Conversion{0, false, 0, "0"},
    Conversion{-42, true, -42, "-42"},
    Conversion{std::string("12 frogs"), true, 12, "12 frogs"},
    Conversion{std::string("  +7"), true, 7, "  +7"},
    Conversion{std::string("0"), false, 0, "0"},
    Conversion{std::string("TRUE"), true, 1, "TRUE"},
    Conversion{std::string("false"), false, 0, "false"},
    Conversion{std::string("frogs"), true, std::nullopt, "frogs"},
    Conversion{std::string("yes"), true, std::nullopt, "yes"},
    Conversion{std::string("Off"), false, std::nullopt, "Off"},
    Conversion{std::string(""), std::nullopt, std::nullopt, ""},
    Conversion{std::string("99999999999"), true, std::nullopt, "99999999999"}),
    [](const testing::TestParamInfo<Conversion>& info) {
        // The prefix for the kind keeps names apart when values look alike: the integer 0 and the
        // text "0" are both in the table, and test names within a suite must be unique.
        return std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) return value ? "bool_true" : "bool_false";
                else if constexpr (std::is_same_v<T, int>) return "int_" + casenames::Number(value);
                else return "text_" + casenames::Identifier(value);
            },
            info.param.stored);
    });
// clang-format on

// The child writes an increasing counter and reports each value once its set call returned; it
// dies by SIGKILL in the middle of its writes, without closing anything.
TEST_F(SettingsStoreTest, WritesSurviveAKillRightAfterTheyReturn) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit or a signal and never returns into the test runner, which
        // would otherwise go on running the remaining tests in two processes.
        close(pipeFds[0]);
        SettingsStore store(pauses_.policy());
        if (!store.open(path_)) _exit(1);
        store.setStringForKey("lang", "fr");
        for (int i = 1; i < 100000; ++i) {
            store.setIntegerForKey("counter", i);
            // An int is far below PIPE_BUF, so the pipe takes it in one piece and the parent
            // cannot read half a number, even when the kill lands here.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
        _exit(0);
    }
    // The parent must give up its own write end. Otherwise the draining loop after the kill would
    // wait for ever, since a pipe reports its end only when no writer is left.
    close(pipeFds[1]);
    int acknowledged = 0;
    // Waits until 25 writes are confirmed, so that the kill falls among running writes. The loop
    // also ends if the child gives up early, because the read then returns 0.
    while (acknowledged < 25 &&
           read(pipeFds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Collects what the child reported between the last read and its death. If the parent stopped
    // at 25 and the child got as far as 31, acknowledged becomes 31, and the file may then hold 31
    // or 32: the write of 32 can be complete though its report was never sent.
    for (int later = 0; read(pipeFds[0], &later, sizeof later) == sizeof later;)
        acknowledged = later;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    EXPECT_EQ(store.getStringForKey("lang"), "fr");
    const int counter = store.getIntegerForKey("counter");
    EXPECT_GE(counter, acknowledged);     // nothing that returned is lost
    EXPECT_LE(counter, acknowledged + 1); // at most the write under way when the kill came
}

// Ways a file at the store's path can be unreadable, each written by a function of the path.
struct Damage {
    const char* name;
    void (*make)(const std::string& path);
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case by name. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The seed is fixed and the standard defines the sequence of mt19937, so each run writes the same
// 8192 bytes and a failure can be repeated.
void writeGarbage(const std::string& path) {
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Forty values of 1500 characters make about 60000 bytes, spread over many pages. Cutting the file
// in half keeps the SQLite header at its start but loses pages the database still refers to. The
// inner scope ends the store before the file is cut.
void writeTruncatedStore(const std::string& path) {
    {
        SettingsStore store;
        store.open(path);
        for (int i = 0; i < 40; ++i)
            store.setStringForKey("key" + std::to_string(i), std::string(1500, 'x'));
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

// A well-formed SQLite database with a table called settings but columns of its own. The file
// format alone does not give it away, so the store has to look at what is inside.
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', x'00')",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Also a sound database, without a settings table. Its journal mode is recorded in the file
// header, so switching it to WAL before moving the file aside would change bytes and fail the
// comparison with the snapshot.
void writeOtherProgramsDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE notes(body TEXT);"
                 "INSERT INTO notes VALUES('shopping')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Twenty bytes of text, shorter than the 100-byte header of a SQLite database.
void writeText(const std::string& path) {
    std::ofstream(path) << "SoundOn=1\nMusicOn=0\n";
}

// Takes its parameter through WithParamInterface because the fixture already derives from
// testing::Test. TestWithParam would bring in a second Test base.
class SettingsDamageTest : public SettingsStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(SettingsDamageTest, UnreadableStoreIsMovedAsideAndStartedAfresh) {
    fs::create_directories(fs::path(path_).parent_path());
    GetParam().make(path_);
    const std::string damaged = readFile(path_);

    SettingsStore store(pauses_.policy());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.open(path_));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_TRUE(store.entries().empty());

    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data, as
    // EXPECT_EQ would.
    EXPECT_TRUE(readFile(aside[0]) == damaged) << "the file moved aside is not the damaged one";
    EXPECT_NE(warnings.find(aside[0].string()), std::string::npos) << warnings;

    store.setIntegerForKey("coins", 10);
    store.close();
    EXPECT_EQ(reopened(), (Entries{{"coins", 10}}));
    // Opening the new store again must find it sound. A second file set aside would mean that the
    // store rejects what it wrote itself.
    EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsDamageTest,
                         testing::Values(Damage{"RandomBytes", writeGarbage},
                                         Damage{"TruncatedStore", writeTruncatedStore},
                                         Damage{"ForeignTable", writeForeignDatabase},
                                         Damage{"OtherProgram", writeOtherProgramsDatabase},
                                         Damage{"PlainText", writeText}),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsStoreTest, PathThatCannotBeOpenedLeavesItAloneAndKeepsMemory) {
    fs::create_directories(path_); // a folder where the file should be
    SettingsStore store(pauses_.policy());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.open(path_));
    store.setIntegerForKey("coins", 3);
    // The capture spans both the failed open and the set after it, so the single line allowed also
    // means that the set adds no warning of its own.
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_EQ(store.getIntegerForKey("coins"), 3);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(asideFiles().empty());
}

// Sets the errors for writing and for syncing, where 0 stands for no error. The tests that use it
// end the fault themselves with setDiskFaults({}).
testing::DiskFaults failing(int writeError, int syncError) {
    testing::DiskFaults faults;
    faults.writeError = writeError;
    faults.syncError = syncError;
    return faults;
}

struct Fault {
    const char* name;
    testing::DiskFaults faults;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class SettingsFailingDiskTest : public SettingsStoreTest,
                                public testing::WithParamInterface<Fault> {};

// Four changes, one of them a deletion, are made while the disk fails. They must show in memory at
// once with a single warning between them, and reach the disk after the fault has gone, together
// with the unrelated key "rank".
TEST_P(SettingsFailingDiskTest, FailedWritesStayReadableAndGoOutWithTheNextSuccess) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("coins", 1);
    store.setStringForKey("lang", "de");

    testing::setDiskFaults(GetParam().faults);
    testing::internal::CaptureStderr();
    store.setIntegerForKey("coins", 2);
    store.setBoolForKey("SoundOn", false);
    store.deleteValueForKey("lang");
    store.setStringForKey("profile", "{}");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    const Entries expected = {{"coins", 2}, {"SoundOn", false}, {"profile", std::string("{}")}};
    EXPECT_EQ(store.entries(), expected);

    testing::setDiskFaults({});
    store.setIntegerForKey("rank", 3);
    store.close();
    Entries withRank = expected;
    withRank["rank"] = 3;
    EXPECT_EQ(reopened(), withRank);
}

TEST_P(SettingsFailingDiskTest, EveryFailingStretchIsReportedOnceAndCloseKeepsWhatWasCommitted) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("coins", 1);
    // The successful write of "rank" ends each stretch, so the second one must warn anew. It also
    // saves what was held back: after round 0 the disk has coins 3 and rank 0, after round 1 coins
    // 3 and rank 1.
    for (int stretch = 0; stretch < 2; ++stretch) {
        testing::setDiskFaults(GetParam().faults);
        testing::internal::CaptureStderr();
        store.setIntegerForKey("coins", 2);
        store.setIntegerForKey("coins", 3);
        EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
        testing::setDiskFaults({});
        store.setIntegerForKey("rank", stretch);
    }
    // This time the fault lasts through close, so the last good commit is what must remain. The
    // output is captured only to keep it out of the test log, and its lines are not counted.
    testing::setDiskFaults(GetParam().faults);
    testing::internal::CaptureStderr();
    store.setIntegerForKey("coins", 4);
    store.close();
    testing::internal::GetCapturedStderr();
    testing::setDiskFaults({});
    const Entries onDisk = reopened();
    EXPECT_EQ(onDisk.at("rank"), SettingsStore::Entry(1));
    // A commit whose sync failed may still have reached the disk; one that failed to write did not.
    const SettingsStore::Entry coins = onDisk.at("coins");
    // With a write error the file must still say 3. With a sync error 4 is allowed too, because
    // the data was written before the sync reported failure.
    EXPECT_TRUE(coins == SettingsStore::Entry(3) ||
                (GetParam().faults.syncError != 0 && coins == SettingsStore::Entry(4)));
}

INSTANTIATE_TEST_SUITE_P(Disks, SettingsFailingDiskTest,
                         testing::Values(Fault{"DiskFull", failing(SQLITE_FULL, 0)},
                                         Fault{"WriteError", failing(SQLITE_IOERR_WRITE, 0)},
                                         Fault{"SyncError", failing(0, SQLITE_IOERR_FSYNC)}),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.name);
                         });

// The child writes a batch and dies by SIGKILL before it ends, then (in a second run) after.
TEST_F(SettingsStoreTest, ABatchReachesTheDiskWhole) {
    // The unfinished batch has to come first: it must leave the store empty, and the second run
    // starts from that. In the other order the check for emptiness would meet the entries of the
    // finished batch.
    for (const bool endBatch : {false, true}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(pauses_.policy());
            if (!store.open(path_)) _exit(1);
            {
                SettingsStore::Batch batch(store);
                store.setStringForKey("profile", "{\"frogbucks\":5000.0}");
                {
                    // The inner batch ends before the kill of the first run, which shows that only
                    // the end of the outermost batch commits.
                    SettingsStore::Batch inner(store);
                    store.setBoolForKey("firstLaunchReward", true);
                }
                // Also checks that a batched value can be read before the batch ends. If it could
                // not, the child would carry on and commit, and the parent would find entries
                // where it expects none.
                if (store.getBoolForKey("firstLaunchReward") && !endBatch) raise(SIGKILL);
            }
            // Raised after the batch has closed but while the store is still alive, so the commit
            // must come from the end of the batch and not from the store's destructor.
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const Entries onDisk = reopened();
        if (endBatch)
            EXPECT_EQ(onDisk, (Entries{{"firstLaunchReward", true},
                                       {"profile", std::string("{\"frogbucks\":5000.0}")}}));
        else
            EXPECT_TRUE(onDisk.empty()) << "a batch that never ended left part of itself";
    }
}

TEST_F(SettingsStoreTest, AReadOnlyStoreShowsItsValuesAndSavesChangesOnceItCanBeWritten) {
    {
        SettingsStore store(pauses_.policy());
        ASSERT_TRUE(store.open(path_));
        store.setIntegerForKey("coins", 7);
    }
    testing::DiskFaults readOnly;
    readOnly.readOnly = true;
    testing::setDiskFaults(readOnly);
    SettingsStore store(pauses_.policy());
    testing::internal::CaptureStderr();
    // Opening succeeds although nothing can be saved, since the stored values are readable. The
    // changes that follow are kept in memory, and isSaving reports false for as long as they are
    // held back.
    EXPECT_TRUE(store.open(path_));
    EXPECT_EQ(store.getIntegerForKey("coins"), 7);
    store.setIntegerForKey("coins", 8);
    store.setStringForKey("lang", "de");
    EXPECT_FALSE(store.isSaving());
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("cannot be written"), std::string::npos) << warnings;

    testing::setDiskFaults({});
    testing::internal::CaptureStderr();
    // The first write after the disk recovers must carry coins and lang with it, so close has no
    // unsaved keys to return.
    store.setBoolForKey("SoundOn", false);
    EXPECT_TRUE(store.isSaving());
    EXPECT_TRUE(store.close().empty());
    warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("saved to " + path_ + " again"), std::string::npos) << warnings;
    EXPECT_EQ(reopened(), (Entries{{"coins", 8}, {"lang", std::string("de")}, {"SoundOn", false}}));
}

// A fault that passes is no damage: the store is read on a later try, as it is, and nothing is
// moved aside or granted afresh. One that stays leaves the file alone and keeps the session in
// memory, said in one line.
struct OpenFault {
    const char* name;
    testing::DiskFaults faults;
    // True if the fault ends within the store's own tries. The test then expects silence and the
    // new value on disk; otherwise it expects two warnings and an untouched file.
    bool passes;
    bool retried = true; // SQLite itself reads a short read again
};

void PrintTo(const OpenFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The member pointer chooses which operation fails, and failures says how many times: lockError
// with SQLITE_BUSY and 3 refuses the lock three times and then lets it through. Unlike failing,
// whose name differs only in case, it sets one operation and a limit.
testing::DiskFaults Failing(int testing::DiskFaults::*operation, int code, int failures) {
    testing::DiskFaults faults;
    faults.*operation = code;
    faults.failures = failures;
    return faults;
}

class SettingsOpenFaultTest : public SettingsStoreTest,
                              public testing::WithParamInterface<OpenFault> {};

TEST_P(SettingsOpenFaultTest, IsRetriedAndNeverTakenForDamage) {
    {
        SettingsStore store(pauses_.policy());
        ASSERT_TRUE(store.open(path_));
        store.setIntegerForKey("coins", 7);
        store.setBoolForKey("firstLaunchReward", true);
    }
    const std::string before = readFile(path_);
    testing::setDiskFaults(GetParam().faults);
    SettingsStore store(pauses_.policy());
    testing::internal::CaptureStderr();
    // The result is ignored because faults that pass and faults that stay run through the same
    // lines. The branches below judge the outcome from the warnings, the unsaved keys and the
    // disk.
    store.open(path_);
    store.setIntegerForKey("coins", 8);
    const std::vector<std::string> unsaved = store.close();
    const std::string warnings = testing::internal::GetCapturedStderr();
    testing::setDiskFaults({});
    if (GetParam().retried) {
        EXPECT_GE(pauses_.taken, 1) << "never tried again";
    }
    EXPECT_TRUE(asideFiles().empty()) << warnings;
    if (GetParam().passes) {
        EXPECT_EQ(warnings, "");
        EXPECT_EQ(reopened(), (Entries{{"coins", 8}, {"firstLaunchReward", true}}));
    } else {
        EXPECT_EQ(lineCount(warnings), 2) << warnings; // at open, and what close could not save
        // Only coins is listed, as firstLaunchReward was not changed in this session and is still
        // safe in the file.
        EXPECT_EQ(unsaved, std::vector<std::string>{"coins"});
        EXPECT_EQ(readFile(path_), before) << "the store was changed";
        EXPECT_EQ(reopened(), (Entries{{"coins", 7}, {"firstLaunchReward", true}}));
    }
}

using Faults = testing::DiskFaults;
constexpr int kForGood = testing::DiskFaults::kForGood;
INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsOpenFaultTest,
    testing::Values(
        OpenFault{"ReadFailsOnce", Failing(&Faults::readError, SQLITE_IOERR_READ, 1), true},
        OpenFault{"ShortReadOnce", Failing(&Faults::readError, SQLITE_IOERR_SHORT_READ, 1), true,
                  false},
        OpenFault{"OpenFailsOnce", Failing(&Faults::openError, SQLITE_CANTOPEN, 1), true},
        OpenFault{"LockedForAMoment", Failing(&Faults::lockError, SQLITE_BUSY, 3), true},
        OpenFault{"ReadFailsForGood", Failing(&Faults::readError, SQLITE_IOERR_READ, kForGood),
                  false},
        OpenFault{"LockedForGood", Failing(&Faults::lockError, SQLITE_BUSY, kForGood), false}),
    [](const testing::TestParamInfo<OpenFault>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AStoreWhoseFolderVanishesIsMadeAgainWithEverything) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("coins", 7);
    store.setBoolForKey("firstLaunchReward", true);
    // On POSIX systems an open file stays writable after its name is removed, so SQLite could go
    // on writing to a file nobody can find again. The store has to notice the loss itself and also
    // write firstLaunchReward again, which was not touched since.
    fs::remove_all(fs::path(path_).parent_path());
    testing::internal::CaptureStderr();
    store.setIntegerForKey("coins", 9);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("is gone"), std::string::npos) << warnings;
    EXPECT_TRUE(store.close().empty());
    EXPECT_EQ(reopened(), (Entries{{"coins", 9}, {"firstLaunchReward", true}}));
}

TEST_F(SettingsStoreTest, ReadingOnlyChangesNothingOnDisk) {
    // One reader goes through three states of the same path: no file, a garbage file and a sound
    // store. The garbage is removed before the writer opens, or that store would move it aside.
    SettingsStore reader(pauses_.policy());
    EXPECT_FALSE(reader.openReadOnly(path_));
    EXPECT_FALSE(fs::exists(fs::path(path_).parent_path())) << "reading made the folder";

    fs::create_directories(fs::path(path_).parent_path());
    writeGarbage(path_);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.openReadOnly(path_));
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
    EXPECT_TRUE(asideFiles().empty()) << "reading moved a damaged store aside";

    fs::remove(path_);
    {
        SettingsStore store(pauses_.policy());
        ASSERT_TRUE(store.open(path_));
        store.setIntegerForKey("coins", 7);
    }
    const std::string before = readFile(path_);
    ASSERT_TRUE(reader.openReadOnly(path_));
    EXPECT_EQ(reader.entries(), (Entries{{"coins", 7}}));
    // The change is visible to this reader only. The byte comparison after close shows that it was
    // not written out.
    reader.setIntegerForKey("coins", 9);
    EXPECT_EQ(reader.getIntegerForKey("coins"), 9);
    reader.close();
    EXPECT_EQ(readFile(path_), before);
}

// Another program holds the file's write lock, as a backup tool or a second copy might.
class LockedStoreTest : public SettingsStoreTest {
protected:
    // The store must have opened the path first, so that the folder and the file exist. A failed
    // ASSERT here returns from lock() alone, and the test body goes on.
    void lock() {
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
        // Marks the handle as closed, so that TearDown does not close it a second time after a
        // test that unlocked by itself.
        other_ = nullptr;
    }
    void TearDown() override {
        // A test may end with the lock still held. The other connection is closed before the base
        // class deletes the folder beneath it.
        if (other_ != nullptr) unlock();
        SettingsStoreTest::TearDown();
    }
    sqlite3* other_ = nullptr;
};

TEST_F(LockedStoreTest, CloseRetriesAndNamesWhatItCouldNotSave) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    store.setIntegerForKey("rank", 1);
    lock();
    testing::internal::CaptureStderr();
    store.setStringForKey("profile", "{}");
    store.setBoolForKey("SoundOn", false);
    // The names come back in key order and not in the order they were set: "SoundOn" sorts before
    // "profile" because capitals precede small letters. "rank" is missing because it was saved
    // before the lock was taken.
    EXPECT_EQ(store.close(), (std::vector<std::string>{"SoundOn", "profile"}));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 2) << warnings; // the first failure, and what was lost at close
    EXPECT_NE(warnings.find("not saved to " + path_ + ": SoundOn, profile"), std::string::npos)
        << warnings;
}

TEST_F(LockedStoreTest, CloseWaitsForALockThatIsLetGo) {
    SettingsStore store(pauses_.policy());
    ASSERT_TRUE(store.open(path_));
    lock();
    testing::internal::CaptureStderr();
    store.setIntegerForKey("frogbucks", 5148);
    // Pauses 1 and 2 leave the lock in place, the third lets it go, and the try after it succeeds.
    // A total of exactly 3 also shows that the earlier set took no pause.
    pauses_.during = [this](int pause) {
        if (pause == 3) unlock();
    };
    EXPECT_TRUE(store.close().empty());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pauses_.taken, 3);
    EXPECT_EQ(reopened(), (Entries{{"frogbucks", 5148}}));
}

// A write that meets the lock fails at once instead of waiting in the frame; the game's retries
// between frames come at most once a pause, by the store's clock, and save it once the lock goes.
TEST_F(LockedStoreTest, ABusyStoreIsRetriedBetweenFramesNotWaitedFor) {
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    SettingsStore::RetryPolicy retries = pauses_.policy();
    // The store reads the test's own variable by reference, so time moves only when the test adds
    // to it. The variable is declared before the store and therefore outlives it.
    retries.now = [&now] { return now; };
    SettingsStore store(retries);
    ASSERT_TRUE(store.open(path_));
    lock();
    testing::internal::CaptureStderr();
    store.setIntegerForKey("frogbucks", 5148);
    EXPECT_FALSE(store.isSaving());
    unlock();
    // The lock is already free here, so only the pause rule can hold the write back. Once the
    // clock has moved 200 milliseconds the same call must save it.
    store.retryPending();
    EXPECT_FALSE(store.isSaving()) << "tried again before a pause had passed";
    now += std::chrono::milliseconds(200);
    store.retryPending();
    EXPECT_TRUE(store.isSaving());
    testing::internal::GetCapturedStderr();
    // Checked before close, which may take pauses, so the count covers only the calls made during
    // play: the set and the two retries.
    EXPECT_EQ(pauses_.taken, 0) << "a frame waited";
    store.close();
    EXPECT_EQ(reopened(), (Entries{{"frogbucks", 5148}}));
}

} // namespace
