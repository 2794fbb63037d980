// Two games started on one settings store: the second says so and stops, so neither can undo
// what the other saved; a game that was killed leaves the store free.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <thread>

namespace {

using namespace storetest;

// Whether some process holds the store's lock, asked the way a second game asks.
bool LockHeld(const fs::path& store) {
    const int fd = open((store.string() + ".lock").c_str(), O_RDONLY);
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

TEST(TwoGamesTest, TheSecondGameOnAStoreSaysSoAndLeavesTheFirstGamesEarnings) {
    const ScratchFolder alone("dorvanel_one_game");
    ASSERT_EQ(GameProcess(alone.path(), kPlay).wait(), 0);
    const double earned = ViewStore(alone.path(), "store.db").number("frogbucks");
    ASSERT_GT(earned, 5000);

    const ScratchFolder folder("dorvanel_two_games");
    GameProcess first(folder.path(), kPlay);
    ASSERT_TRUE(WaitForLock(folder.path() / "store.db")) << first.err();
    GameProcess second(folder.path(), {"--headless", "--store", "store.db", "--seconds", "60"},
                       "second");
    EXPECT_EQ(second.wait(), 3);
    EXPECT_EQ(second.err(), "dorvanel: another game is using the settings store store.db\n");
    EXPECT_EQ(first.wait(), 0) << first.err();
    EXPECT_EQ(ViewStore(folder.path(), "store.db").number("frogbucks"), earned);
}

TEST(TwoGamesTest, AKilledGameLeavesTheStoreFreeForTheNext) {
    const ScratchFolder folder("dorvanel_killed_game");
    GameProcess killed(folder.path(), kPlay);
    ASSERT_TRUE(WaitForLock(folder.path() / "store.db"));
    ASSERT_TRUE(killed.kill());
    GameProcess next(folder.path(), {"--headless", "--store", "store.db", "--seconds", "1"});
    EXPECT_EQ(next.wait(), 0) << next.err();
    EXPECT_EQ(next.err(), "");
}

} // namespace
