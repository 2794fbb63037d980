// The game played through its own shell (the launch, a script of two runs, the close) on a disk
// that fails one of the settings store's operations, once or for good, from a chosen moment:
// the launch, the middle of the session or its close. After each, the file holds every value the
// game committed before the fault, nothing is granted twice, and the player was told what the
// case calls for: nothing when the fault passed, one line (and the exit's own) when it stayed.
#include "GameLaunch.h"
#include "InputQueue.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "l10n/LocalizationManager.h"
#include "serialization/JsonText.h"

#include "testing/CaseNames.h"
#include "testing/DiskFaults.h"
#include "testing/GameAssets.h"

#include <pond/audio/RecordingAudioBackend.h>
#include <pond/base/AutoreleasePool.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>
#include <pond/render/Label.h>
#include <pond/scene/Scene.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, pond::SettingsStore::Entry>;
using testing::DiskFaults;

// The balance the player starts with. The reward checks compare against this plus 5000, that is
// 6234, so what the scripted runs earn has to stay below 5000 for a second reward to be told apart
// from honest winnings.
constexpr int kPriorFrogbucks = 1234;

// A missing profile or a profile without a balance counts as 0. A profile stored as anything but a
// string would make std::get throw.
int Frogbucks(const Entries& entries) {
    const auto found = entries.find("profile");
    if (found == entries.end()) return 0;
    const auto profile = serialization::deserialize<pond::ValueMap>(
        std::get<std::string>(found->second).c_str());
    const auto balance = profile.find("frogbucks");
    return balance == profile.end() ? 0 : balance->second.asInt();
}

// Counts newlines, so a last line without one is not counted.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Read as binary so that two copies of a database can be compared byte for byte; a file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// play() offers the fault at each of these moments in turn, and fail() lets it in at the one the
// case names.
enum class Moment { Launch, MidSession, Close };
// What standard error must hold at the end: nothing, one line for the trouble and one from the
// exit, or one line for the trouble and one saying that saving works again.
enum class Told { Nothing, OnceAndAtExit, OnceAndWhenSavedAgain };

struct StoreFault {
    const char* name;
    // A pointer to member picks the kind of operation to fail, so one table and one test serve
    // opens, reads, writes, syncs and locks alike.
    int DiskFaults::*operation;
    // The SQLite result code that the failing operation gives.
    int code;
    int failures; // how many operations fail: 1, a few, or DiskFaults::kForGood
    Moment from;
    bool saved; // everything reached the disk by the end
    Told told;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StoreFault;
// without it a failing case would be printed as raw bytes.
void PrintTo(const StoreFault& fault, std::ostream* out) {
    *out << fault.name;
}

// Prepares the store of a returning player and puts the process-wide state back afterwards. It
// takes no parameter, so that a plain TEST_F can use it; StoreFaultTest adds the parameter on top.
class StoreFaultNoticeTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::path(testing::TempDir()) / ("dorvanel_store_fault_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Faults are a process-wide setting, so they are cleared before the store below is
        // written; the preparation has to succeed.
        testing::setDiskFaults({});
        // A returning player, one run in.
        pond::SettingsStore store;
        ASSERT_TRUE(store.open(storePath()));
        // The reward is marked as already taken, which makes any reward granted during the test a
        // second one.
        store.setBoolForKey("firstLaunchReward", true);
        store.setBoolForKey("tutorial", true);
        store.setStringForKey("profile", "{\"exp\":100.0,\"frogbucks\":" +
                                             std::to_string(kPriorFrogbucks) + ".0,\"rank\":0.0}");
        prior_ = store.entries();
        store.close();
        // Read after the close, when SQLite has no more to move into the main file. A case whose
        // store cannot be read later compares the file with these bytes.
        priorBytes_ = ReadAll(storePath());
        // The store's retries take no time here.
        pond::SettingsStore::RetryPolicy retries;
        retries.lockWait = std::chrono::milliseconds(0);
        // Doing nothing instead of sleeping makes the retries follow at once. The policy sits on
        // the shared settings instance and would outlive the test, so TearDown puts the default
        // back.
        retries.sleep = [](std::chrono::milliseconds) {};
        pond::SettingsStore::getInstance().setRetryPolicy(retries);
    }
    void TearDown() override {
        // Faults go first, so that nothing the teardown does can run into them.
        testing::setDiskFaults({});
        pond::SettingsStore::getInstance().setRetryPolicy({});
        // The director is reset before the pool is drained, so that objects the reset leaves to
        // the pool are released as well.
        pond::Director::getInstance().reset();
        pond::AutoreleasePool::current().drain();
        fs::remove_all(folder_);
    }
    std::string storePath() const { return (folder_ / "store.db").string(); }

    fs::path folder_;
    Entries prior_;
    std::string priorBytes_;
};

class StoreFaultTest : public StoreFaultNoticeTest, public testing::WithParamInterface<StoreFault> {
protected:
    // Called at all three moments and returns at once unless the moment is the case's own, so
    // play() reads the same for every case.
    void fail(Moment now) {
        if (now != GetParam().from) return;
        DiskFaults faults;
        // For DiskFullFromLaunch this amounts to faults.writeError = SQLITE_FULL, with failures
        // set to kForGood.
        faults.*GetParam().operation = GetParam().code;
        faults.failures = GetParam().failures;
        testing::setDiskFaults(faults);
        beforeFault_ = pond::SettingsStore::getInstance().entries();
    }

    // Launch, a first run, two more journeys (the first only goes from the results to the menu,
    // the second plays a run), the close; the fault set at its moment.
    void play() {
        shell::Options options;
        options.mode = shell::Options::Mode::Headless;
        options.storePath = storePath();
        options.assetsDir = testing::AssetsDir().string();
        // A fixed seed keeps the random course of the game the same from one case to the next.
        options.seed = 7;
        const std::string journey = ReadAll(DORVANEL_JOURNEY);
        // Cuts the script at its last "quit", so that the game stays open after it and the text
        // can be joined to itself. Should the word be absent, rfind gives npos and the whole text
        // is kept.
        const std::string once = journey.substr(0, journey.rfind("quit"));
        const shell::ParsedScript run = shell::ParseScript(once);
        const shell::ParsedScript twice = shell::ParseScript(once + once);
        ASSERT_FALSE(run.error);
        ASSERT_FALSE(twice.error);
        beforeFault_ = prior_;
        testing::internal::CaptureStderr();
        {
            // The inner scope destroys the launch before the captured text is read, so that
            // anything written on the way out is counted too.
            shell::GameLaunch launch(options);
            launch.installAudio(std::make_unique<pond::RecordingAudioBackend>(256));
            // The director and the script runners get the same step, so that both measure a frame
            // as the same length of time.
            pond::Director::getInstance().setFixedStep(options.step);
            // Has to come before launch(), since the cases for this moment include failures in
            // opening and first reading the store.
            fail(Moment::Launch);
            pond::Application* application = launch.launch({1136.f, 640.f});
            ASSERT_NE(application, nullptr);
            shell::InputQueue input;
            shell::ScriptRunner(input, application, options.step, nullptr).run(run.commands);
            // The first run is over and its script done; the journeys that follow are what gives
            // the fault something to hit.
            fail(Moment::MidSession);
            shell::ScriptRunner(input, application, options.step, nullptr).run(twice.commands);
            // Taken before finish(), this is what the game itself held at the end of play, and the
            // file is later measured against it.
            seen_ = pond::SettingsStore::getInstance().entries();
            unknown_ = pond::SettingsStore::getInstance().contentUnknown();
            fail(Moment::Close);
            saved_ = launch.finish();
        }
        told_ = testing::internal::GetCapturedStderr();
        // Read while the case's faults are still in place; the next line replaces them.
        failed_ = testing::diskFaults().failed;
        testing::setDiskFaults({});
        // A separate store, opened with the faults off, sees what a later launch would find.
        // Opening read-only keeps the check from altering the file it judges.
        pond::SettingsStore disk;
        ASSERT_TRUE(disk.openReadOnly(storePath()));
        onDisk_ = disk.entries();
    }

    Entries beforeFault_, seen_, onDisk_;
    std::string told_;
    bool saved_ = false;
    bool unknown_ = false; // the store could not be read: the session lived in memory
    int failed_ = 0;
};

// The player sees it too: a short line over the screen, once, and no line while all is saved.
TEST_F(StoreFaultNoticeTest, AFullDiskIsShownOnTheScreenOnceAndASavingGameShowsNothing) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full disk" : "working disk");
        // The side files go with the main one, since a log left behind would belong to a database
        // that is gone.
        for (const char* suffix : {"", "-wal", "-shm"}) // a first launch, which has writes to make
            fs::remove(storePath() + suffix);
        DiskFaults faults;
        // 0 is SQLITE_OK, so the working disk takes the same path through the test with no error
        // to give.
        faults.writeError = full ? SQLITE_FULL : 0;
        shell::Options options;
        options.mode = shell::Options::Mode::Headless;
        options.storePath = storePath();
        options.assetsDir = testing::AssetsDir().string();
        testing::internal::CaptureStderr();
        {
            shell::GameLaunch launch(options);
            launch.installAudio(std::make_unique<pond::RecordingAudioBackend>(256));
            pond::Director::getInstance().setFixedStep(options.step);
            // Set before launch(), so that the first writes of a new player already meet the full
            // disk.
            testing::setDiskFaults(faults);
            pond::Application* application = launch.launch({1136.f, 640.f});
            ASSERT_NE(application, nullptr);
            shell::InputQueue input;
            const shell::ParsedScript menu = shell::ParseScript("wait 2\nkey p\nwait 1\n");
            shell::ScriptRunner runner(input, application, options.step, nullptr);
            runner.run(menu.commands); // onto the menu and into a run: the notice goes along
            const pond::Scene* scene = pond::Director::getInstance().getRunningScene();
            ASSERT_NE(scene, nullptr);
            const pond::Node* notice = scene->getChildByName("saving_notice");
            // Checks both directions: the notice must be there on a full disk and must be absent
            // on a working one.
            EXPECT_EQ(notice != nullptr, full);
            // The text is expected in the notice's first child. An empty notice, or a child of
            // another type, gives null, which the assertion below reports instead of dereferencing
            // it.
            const auto* line = notice == nullptr || notice->getChildren().empty()
                                   ? nullptr
                                   : dynamic_cast<const pond::Label*>(notice->getChildren()[0]);
            if (notice != nullptr) {
                ASSERT_NE(line, nullptr);
                // Compared with the translated entry rather than a literal, so the check holds in
                // whatever language the game started.
                EXPECT_EQ(line->getString(), l10n::tr("progress_not_saved"));
            }
            launch.finish();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.empty(), !full) << said;
        testing::setDiskFaults({});
        // The second pass launches again in the same process, so the first pass's scene has to be
        // gone by then; TearDown would come too late.
        pond::Director::getInstance().reset();
        pond::AutoreleasePool::current().drain();
    }
}

TEST_P(StoreFaultTest, NoCommittedValueIsLostNorTheRewardGrantedTwice) {
    // An ASSERT inside play() leaves play() alone. This wrapper ends the test as well, so that
    // members never filled in are not judged.
    ASSERT_NO_FATAL_FAILURE(play());
    const StoreFault& fault = GetParam();
    // A fault that no operation ran into would let the rest pass while proving nothing.
    EXPECT_GE(failed_, 1) << "the fault never met an operation";
    if (fault.from == Moment::MidSession) {
        // Likewise the game must have changed its values after the fault came, or there was
        // nothing for it to endanger.
        EXPECT_NE(seen_, beforeFault_) << "nothing was saved after the fault came";
    }
    EXPECT_EQ(saved_, fault.saved) << told_;
    // 1234 + 5000 = 6234 is the least a repeated reward could leave, so both the game's balance
    // and the one on disk must be lower.
    EXPECT_LT(Frogbucks(seen_), kPriorFrogbucks + 5000) << "the first-launch reward came again";
    EXPECT_LT(Frogbucks(onDisk_), kPriorFrogbucks + 5000) << "the first-launch reward came again";
    // The mark must survive even where later progress is lost; without it on disk, the next launch
    // would have no record of the reward.
    EXPECT_EQ(onDisk_.count("firstLaunchReward"), 1u);
    if (fault.saved) {
        // When all was saved the two must agree in every key and value, not just in the balance.
        EXPECT_EQ(onDisk_, seen_) << told_;
    } else if (unknown_) {
        // A session that could not read the store does not know what it would be overwriting, so
        // the file must still be byte for byte what SetUp left.
        EXPECT_EQ(ReadAll(storePath()), priorBytes_) << "a store that could not be read was changed";
    } else {
        // What the disk holds is what the game had when the fault came, or later: never less.
        EXPECT_GE(Frogbucks(onDisk_), Frogbucks(beforeFault_)) << told_;
        // With 1300 when the fault came and 1400 at the end, the disk may hold anything from 1300
        // to 1400. Both bounds can hold together only while the script does not lower the balance.
        EXPECT_LE(Frogbucks(onDisk_), Frogbucks(seen_)) << told_;
        // Just the keys are compared, since a later save that got through may rightly have changed
        // a value.
        for (const auto& [key, value] : beforeFault_)
            EXPECT_TRUE(onDisk_.contains(key)) << key << " was lost; " << told_;
    }
    // An empty folder would let the loop below pass without checking a single name.
    EXPECT_TRUE(fs::directory_iterator(folder_) != fs::directory_iterator());
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a fault was taken for damage";
    if (fault.told == Told::Nothing) {
        EXPECT_EQ(told_, "");
    } else if (fault.told == Told::OnceAndWhenSavedAgain) {
        // Exactly two, so the failed attempts in between must not add lines of their own.
        EXPECT_EQ(LineCount(told_), 2) << told_;
        EXPECT_NE(told_.find("could not be written"), std::string::npos) << told_;
        EXPECT_NE(told_.find("saved to " + storePath() + " again"), std::string::npos) << told_;
    } else {
        // The wording depends on which operation failed and when, so any of the three will do as
        // the first line.
        const bool said = told_.find("cannot be written") != std::string::npos ||
                          told_.find("could not be written") != std::string::npos ||
                          told_.find("cannot be read") != std::string::npos;
        EXPECT_TRUE(said) << told_;
        EXPECT_EQ(LineCount(told_), 2) << "once when it began, and what the close could not save: "
                                       << told_;
        // This line comes from the exit and names the store that was left behind.
        EXPECT_NE(told_.find("settings not saved to"), std::string::npos) << told_;
    }
}

// A single failure is expected to be overcome by a retry, so these cases end with everything saved
// and nothing told.
constexpr int kOnce = 1;
// A lasting failure from launch or mid-session ends unsaved, with two lines told. At the close it
// ends saved and silent, because what the session committed was on disk already. The cases with 4
// failures lie between: enough for the player to be told, few enough for a later save to get
// through.
constexpr int kForGood = DiskFaults::kForGood;
using D = DiskFaults;

// clang-format off
const StoreFault kFaults[] = {
    {"OpenFailsOnceAtLaunch", &D::openError, SQLITE_CANTOPEN, kOnce, Moment::Launch, true, Told::Nothing},
    {"ReadFailsOnceAtLaunch", &D::readError, SQLITE_IOERR_READ, kOnce, Moment::Launch, true, Told::Nothing},
    {"WriteFailsOnceAtLaunch", &D::writeError, SQLITE_IOERR_WRITE, kOnce, Moment::Launch, true, Told::Nothing},
    {"SyncFailsOnceAtLaunch", &D::syncError, SQLITE_IOERR_FSYNC, kOnce, Moment::Launch, true, Told::Nothing},
    {"LockFailsOnceAtLaunch", &D::lockError, SQLITE_BUSY, kOnce, Moment::Launch, true, Told::Nothing},
    {"OpenFailsForGoodFromLaunch", &D::openError, SQLITE_CANTOPEN, kForGood, Moment::Launch, false, Told::OnceAndAtExit},
    {"ReadFailsForGoodFromLaunch", &D::readError, SQLITE_IOERR_READ, kForGood, Moment::Launch, false, Told::OnceAndAtExit},
    {"DiskFullFromLaunch", &D::writeError, SQLITE_FULL, kForGood, Moment::Launch, false, Told::OnceAndAtExit},
    {"SyncFailsForGoodFromLaunch", &D::syncError, SQLITE_IOERR_FSYNC, kForGood, Moment::Launch, false, Told::OnceAndAtExit},
    {"LockedForGoodFromLaunch", &D::lockError, SQLITE_BUSY, kForGood, Moment::Launch, false, Told::OnceAndAtExit},
    {"DiskFullForAWhileFromLaunch", &D::writeError, SQLITE_FULL, 4, Moment::Launch, true, Told::OnceAndWhenSavedAgain},
    {"DiskFullForAWhileFromMidSession", &D::writeError, SQLITE_FULL, 4, Moment::MidSession, true, Told::OnceAndWhenSavedAgain},
    {"WriteFailsOnceMidSession", &D::writeError, SQLITE_IOERR_WRITE, kOnce, Moment::MidSession, true, Told::Nothing},
    {"SyncFailsOnceMidSession", &D::syncError, SQLITE_IOERR_FSYNC, kOnce, Moment::MidSession, true, Told::Nothing},
    {"LockFailsOnceMidSession", &D::lockError, SQLITE_BUSY, kOnce, Moment::MidSession, true, Told::Nothing},
    {"DiskFullFromMidSession", &D::writeError, SQLITE_FULL, kForGood, Moment::MidSession, false, Told::OnceAndAtExit},
    {"SyncFailsForGoodFromMidSession", &D::syncError, SQLITE_IOERR_FSYNC, kForGood, Moment::MidSession, false, Told::OnceAndAtExit},
    {"LockedForGoodFromMidSession", &D::lockError, SQLITE_BUSY, kForGood, Moment::MidSession, false, Told::OnceAndAtExit},
    {"WriteFailsOnceAtClose", &D::writeError, SQLITE_IOERR_WRITE, kOnce, Moment::Close, true, Told::Nothing},
    {"SyncFailsOnceAtClose", &D::syncError, SQLITE_IOERR_FSYNC, kOnce, Moment::Close, true, Told::Nothing},
    {"LockFailsOnceAtClose", &D::lockError, SQLITE_BUSY, kOnce, Moment::Close, true, Told::Nothing},
    {"DiskFullAtClose", &D::writeError, SQLITE_FULL, kForGood, Moment::Close, true, Told::Nothing},
    {"LockedForGoodAtClose", &D::lockError, SQLITE_BUSY, kForGood, Moment::Close, true, Told::Nothing},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, testing::ValuesIn(kFaults),
                         casenames::ByMember(&StoreFault::name));

} // namespace
