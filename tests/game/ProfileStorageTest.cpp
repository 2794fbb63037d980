/*
 * Checks how the player's profile is saved to and restored from a settings store, what becomes of
 * stored text that cannot be read, and how amounts are held within the range of int. Tests plant
 * text under the profile's store key, launch, and then read back the profile, the store and the
 * warnings on stderr. The profile is one object shared by the whole process while the store
 * belongs to a single test, so the saver that links them has to be removed at the end of each
 * fixture test.
 */
#include "game/ProfileStorage.h"
#include "game/Profile.h"
#include "game/Saturating.h"
#include "game/StoredText.h"
#include "serialization/JsonText.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::Profile;
using pond::Value;

// One launch of the game against a store that lives in memory across launches: the profile is
// emptied as a fresh process would have it, the saver subscribed, the stored state restored.
class ProfileStorageTest : public testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the saver is unsubscribed
    // while store_ still exists.
    ~ProfileStorageTest() override { endLaunch(); }

    // Ending the earlier launch first keeps a second call from leaving two savers subscribed. The
    // saver is already listening during the restore, so a restore that counted as a write would
    // show up in the store.
    void launch() {
        endLaunch();
        saverId_ = game::SubscribeProfileSaver(store_);
        game::RestoreProfile(store_);
    }
    // The saver goes before the values are cleared, so emptying the profile cannot overwrite the
    // text that the next launch is to read. An id of 0 means that no saver is subscribed.
    void endLaunch() {
        if (saverId_ != 0) profile() -= saverId_;
        saverId_ = 0;
        profile().replaceValues({});
    }

    static Profile& profile() { return Profile::instance(); }
    std::string stored() const { return store_.getStringForKey(game::kProfileStoreKey, ""); }

    pond::SettingsStore store_; // never opened: memory only

private:
    int saverId_ = 0;
};

TEST_F(ProfileStorageTest, FirstLaunchGrantsTheRewardOnce) {
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 5000);
    EXPECT_TRUE(store_.getBoolForKey(game::kFirstLaunchRewardStoreKey, false));
    EXPECT_EQ(stored(), R"({"frogbucks":5000.0})");

    // The second launch finds the flag stored by the first and adds nothing: the balance stays
    // 5000 instead of growing to 10000.
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_EQ(profile().getValues().at("frogbucks").getType(), Value::Type::Double);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 5000);
    EXPECT_EQ(stored(), R"({"frogbucks":5000.0})");
}

TEST_F(ProfileStorageTest, RewardIsKeyedByTheStoreNotByTheProfile) {
    store_.setStringForKey(game::kProfileStoreKey, R"({"frogbucks":120.0})");
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 5120);

    // Only the profile text is emptied; the reward flag stays, so nothing is granted. The key
    // itself is checked, since a read with default 0 could not tell a missing balance from one of
    // 0.
    store_.setStringForKey(game::kProfileStoreKey, "");
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_FALSE(profile().containsValue(Profile::FrogbucksKey));
}

TEST_F(ProfileStorageTest, RewardDoesNotWrapAFullBalance) {
    // This is 647 below the largest int, so adding 5000 must stop at 2147483647 instead of
    // wrapping to a negative number.
    store_.setStringForKey(game::kProfileStoreKey, R"({"frogbucks":2147483000.0})");
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), std::numeric_limits<int>::max());
}

TEST_F(ProfileStorageTest, EveryWriteSavesTheWholeProfileIncludingUnknownKeys) {
    const std::string saved =
        R"({"best_score":10.0,"legacy":"kept","nested":{"a":[1.0,true,null]}})";
    store_.setStringForKey(game::kProfileStoreKey, saved);
    launch();
    EXPECT_EQ(stored(), saved); // restoring does not save

    profile().setValue<int>(Profile::BestScoreKey, 10); // unchanged, still saved
    // Comparing parsed maps instead of texts leaves the order of the members out of the check.
    pond::ValueMap expected = serialization::deserialize<pond::ValueMap>(saved.c_str());
    EXPECT_EQ(serialization::deserialize<pond::ValueMap>(stored().c_str()), expected);

    profile().setValue<bool>(Profile::FreeReviveUsedKey, true);
    expected["free_revive_used"] = Value(true);
    EXPECT_EQ(serialization::deserialize<pond::ValueMap>(stored().c_str()), expected);
}

struct Corrupt {
    const char* what;
    // A std::string and not a const char*, because one case has a NUL inside, where a C string
    // would end. Its length of 20 is 17 characters of object, the NUL and two more.
    std::string text;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Corrupt& corrupt, std::ostream* out) {
    *out << corrupt.what;
}

class CorruptProfileTest : public ProfileStorageTest,
                           public testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptProfileTest, StartsEmptyAndKeepsTheBadTextAside) {
    const std::string bad = GetParam().text;
    store_.setStringForKey(game::kProfileStoreKey, bad);
    testing::internal::CaptureStderr();
    launch();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_TRUE(profile().getValues().empty());

    profile().setValue<int>(Profile::FrogbucksKey, 3); // the next write replaces the bad text
    EXPECT_EQ(stored(), R"({"frogbucks":3.0})");
    std::vector<std::string> aside;
    // The key of the kept copy contains the time, so it is looked up by its prefix.
    for (const auto& [key, value] : store_.entries())
        if (key.starts_with("profile.unreadable-")) aside.push_back(key);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store_.getStringForKey(aside[0]), bad);
    EXPECT_NE(warnings.find(aside[0]), std::string::npos) << warnings;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CorruptProfileTest, testing::Values(
    Corrupt{"not json", "not json"},
    Corrupt{"cut off", R"({"frogbucks":)"},
    Corrupt{"an array", "[5000]"},
    Corrupt{"a bare number", "5000"},
    Corrupt{"text after the object", R"({"frogbucks":5000.0} trailing)"},
    Corrupt{"a NUL inside", std::string("{\"frogbucks\":1.0}\0{}", 20)}),
    casenames::ByMember(&Corrupt::what));
// clang-format on

TEST_F(ProfileStorageTest, TwoUnreadableTextsInOneSecondKeepTwoCopies) {
    // This is 2027-01-15 08:00:00 UTC, the stamp expected in the key. With the same fixed time in
    // both calls, the second text has to take the suffix -2 or it would overwrite the first.
    const std::time_t now = 1'800'000'000;
    const std::string first = game::KeepUnreadableText(store_, "profile", "a", "bad", now);
    const std::string second = game::KeepUnreadableText(store_, "profile", "b", "bad", now);
    EXPECT_EQ(first, "profile.unreadable-20270115T080000Z");
    EXPECT_EQ(second, first + "-2");
    EXPECT_EQ(store_.getStringForKey(first), "a");
    EXPECT_EQ(store_.getStringForKey(second), "b");
}

// A balance written by hand as a text reads as its number; null, or a text that holds none, reads
// as 0 and says so: neither is taken for a fresh player, so no reward comes again.
struct HandWritten {
    const char* what;
    const char* profile;
    int frogbucks;
    const char* says;
};

void PrintTo(const HandWritten& value, std::ostream* out) {
    *out << value.what;
}

class HandWrittenProfileTest : public ProfileStorageTest,
                               public testing::WithParamInterface<HandWritten> {};

TEST_P(HandWrittenProfileTest, ReadsASoundNumberAndSaysHow) {
    // With the reward already marked as granted, the grant below adds nothing; otherwise the text
    // "5000" would end as 10000.
    store_.setBoolForKey(game::kFirstLaunchRewardStoreKey, true);
    store_.setStringForKey(game::kProfileStoreKey, GetParam().profile);
    testing::internal::CaptureStderr();
    launch();
    game::GrantFirstLaunchReward(store_);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, -1), GetParam().frogbucks);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find(GetParam().says), std::string::npos) << warnings;
}

INSTANTIATE_TEST_SUITE_P(
    Balances, HandWrittenProfileTest,
    testing::Values(HandWritten{"a text of digits", R"({"frogbucks":"5000"})", 5000,
                                "is the text \"5000\"; read as the number it holds"},
                    HandWritten{"null", R"({"frogbucks":null})", -1, "is null, not a number"},
                    HandWritten{"a word", R"({"frogbucks":"lots"})", -1, "not a number; read as 0"}),
    casenames::ByMember(&HandWritten::what));

// A member far larger than any the game writes (10 MiB of junk) would be written again with every
// save: it is kept aside with the whole text once, and the profile goes on without it.
TEST_F(ProfileStorageTest, AHugeMemberIsKeptAsideAndNotSavedAgain) {
    const std::string junk(10 * 1024 * 1024, 'x');
    const std::string text = R"({"frogbucks":120.0,"junk":")" + junk + R"("})";
    store_.setStringForKey(game::kProfileStoreKey, text);
    testing::internal::CaptureStderr();
    launch();
    const std::string warnings = testing::internal::GetCapturedStderr();
    // Failure output is cut to 300 characters, since a warning that quoted the junk would run to
    // megabytes.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings.substr(0, 300);
    EXPECT_NE(warnings.find("\"junk\" takes"), std::string::npos) << warnings.substr(0, 300);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 120);
    profile().setValue<int>(Profile::FrogbucksKey, 130);
    // The balance alone is saved as {"frogbucks":130.0}, 19 characters, so the bound of 100 fails
    // if the junk is still in the profile.
    EXPECT_LT(stored().size(), 100u);
    bool kept = false;
    for (const auto& [key, value] : store_.entries())
        kept = kept || (key.starts_with("profile.unreadable-") && store_.getStringForKey(key) == text);
    EXPECT_TRUE(kept);
}

// Launches that write nothing find the same broken text again: it is kept aside only once.
TEST_F(ProfileStorageTest, TheSameUnreadableTextIsKeptAsideOnce) {
    const std::time_t now = 1'800'000'000;
    const std::string first = game::KeepUnreadableText(store_, "profile", "a", "bad", now);
    testing::internal::CaptureStderr();
    // A minute later the time alone would give a new key, so getting the first key back shows that
    // the copy was found by its text.
    const std::string again = game::KeepUnreadableText(store_, "profile", "a", "bad", now + 60);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(again, first);
    EXPECT_NE(warnings.find("was kept as \"" + first + "\" before"), std::string::npos) << warnings;
    int copies = 0;
    for (const auto& [key, value] : store_.entries())
        copies += key.starts_with("profile.unreadable-");
    EXPECT_EQ(copies, 1);
}

struct Sum {
    const char* name;
    int value;
    std::int64_t amount;
    int expected;
};

void PrintTo(const Sum& sum, std::ostream* out) {
    *out << sum.name;
}

class SaturatingAddTest : public testing::TestWithParam<Sum> {};

TEST_P(SaturatingAddTest, StopsAtTheEndsOfInt) {
    EXPECT_EQ(game::SaturatingAdd(GetParam().value, GetParam().amount), GetParam().expected);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

// 7 + kHuge overflows even 64 bits, so clamping after a plain 64-bit sum would not be enough. The
// smallest std::int64_t is written as -kHuge - 1 because its magnitude does not fit the type as a
// positive number.
INSTANTIATE_TEST_SUITE_P(Sums, SaturatingAddTest,
                         testing::Values(Sum{"an ordinary credit", 5000, 148, 5148},
                                         Sum{"spending", 200, -150, 50},
                                         Sum{"a reward on a full balance", kMax - 6, 5000, kMax},
                                         Sum{"exactly full", kMax - 10, 10, kMax},
                                         Sum{"a huge credit", 7, kHuge, kMax},
                                         Sum{"a huge debit", -7, -kHuge - 1, kMin},
                                         Sum{"the bottom stays", kMin, -1, kMin}),
                         casenames::ByMember(&Sum::name));

// The fraction is cut towards zero, so -12.9 gives -12 and not -13. Converting NaN or a double
// beyond the range of int is undefined in C++, so these inputs need an answer chosen before the
// conversion.
TEST(SaturatingIntTest, ComputedAmountsStayInRange) {
    EXPECT_EQ(game::SaturatingInt(12.9), 12);
    EXPECT_EQ(game::SaturatingInt(-12.9), -12);
    EXPECT_EQ(game::SaturatingInt(1e300), kMax);
    EXPECT_EQ(game::SaturatingInt(-1e300), kMin);
    EXPECT_EQ(game::SaturatingInt(std::nan("")), 0);
}

} // namespace
