// Two games started on one settings store: the second says so and stops, so neither can undo
// what the other saved; a game that was killed leaves the store free.
#include "GameProcess.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace storetest;

// Whether some process holds the store's lock, asked the way a second game asks.
bool LockHeld(const fs::path& store) {
    const int fd = open(store.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool WaitForLock(const fs::path& store) {
    for (int i = 0; i < 300 && !LockHeld(store); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return LockHeld(store);
}

const std::vector<std::string> kPlay = {
    "--headless", "--script", DORVANEL_JOURNEY, "--store", "store.db", "--seed", "7"};

// Another way to name the first game's store, made in its folder.
struct OtherPath {
    const char* what;
    std::string path; // as the second game is given it
    std::function<void(const fs::path& folder)> make;
};

void PrintTo(const OtherPath& other, std::ostream* out) {
    *out << other.what;
}

class TwoGamesTest : public testing::TestWithParam<OtherPath> {};

TEST_P(TwoGamesTest, TheSecondGameOnAStoreSaysSoAndLeavesTheFirstGamesEarnings) {
    const ScratchFolder alone("dorvanel_one_game");
    ASSERT_EQ(GameProcess(alone.path(), kPlay).wait(), 0);
    const double earned = ViewStore(alone.path(), "store.db").number("frogbucks");
    ASSERT_GT(earned, 5000);

    const ScratchFolder folder("dorvanel_two_games_" + casenames::Identifier(GetParam().what));
    GameProcess first(folder.path(), kPlay);
    ASSERT_TRUE(WaitForLock(folder.path() / "store.db")) << first.err();
    if (GetParam().make) GetParam().make(folder.path());
    GameProcess second(folder.path(),
                       {"--headless", "--store", GetParam().path, "--seconds", "60"}, "second");
    EXPECT_EQ(second.wait(), 3);
    EXPECT_EQ(second.err(),
              "dorvanel: another game is using the settings store " + GetParam().path + "\n");
    EXPECT_EQ(first.wait(), 0) << first.err();
    EXPECT_EQ(ViewStore(folder.path(), "store.db").number("frogbucks"), earned);
}

const OtherPath kOtherPaths[] = {
    {"the same path", "store.db", nullptr},
    {"a symbolic link", "link.db",
     [](const fs::path& f) { fs::create_symlink("store.db", f / "link.db"); }},
    {"a hard link", "hard.db",
     [](const fs::path& f) { fs::create_hard_link(f / "store.db", f / "hard.db"); }},
    {"a linked folder", "again/store.db",
     [](const fs::path& f) { fs::create_directory_symlink(".", f / "again"); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, TwoGamesTest, testing::ValuesIn(kOtherPaths),
                         casenames::ByMember(&OtherPath::what));

// Leftovers of an older lock beside the store (another user's lock file the player cannot open,
// in a shared folder where it cannot be replaced; a link to nowhere) stop no game: the lock is
// the store's own.
TEST(StoreLockTest, OldLockFilesBesideTheStoreStopNoGame) {
    if (geteuid() == 0 && !NobodyCanRun())
        GTEST_SKIP() << "the nobody user cannot reach the program in this build's folder";
    const ScratchFolder folder("dorvanel_old_locks");
    fs::permissions(folder.path(), fs::perms::all | fs::perms::sticky_bit);
    std::ofstream(folder.path() / "store.db.lock") << "";
    fs::permissions(folder.path() / "store.db.lock", fs::perms::none);
    fs::create_symlink("nowhere/at/all", folder.path() / "other.db.lock");
    for (const char* store : {"store.db", "other.db"}) {
        GameProcess game(folder.path(), {"--headless", "--store", store, "--seconds", "1"},
                         "game", true);
        EXPECT_EQ(game.wait(), 0) << game.err();
        EXPECT_EQ(game.err(), "");
    }
}

TEST(KilledGameTest, AKilledGameLeavesTheStoreFreeForTheNext) {
    const ScratchFolder folder("dorvanel_killed_game");
    GameProcess killed(folder.path(), kPlay);
    ASSERT_TRUE(WaitForLock(folder.path() / "store.db"));
    ASSERT_TRUE(killed.kill());
    GameProcess next(folder.path(), {"--headless", "--store", "store.db", "--seconds", "1"});
    EXPECT_EQ(next.wait(), 0) << next.err();
    EXPECT_EQ(next.err(), "");
}

} // namespace
