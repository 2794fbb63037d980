/*
 * Checks the profile in memory, without a store: typed reads convert or fall back to the default,
 * a single write tells the listeners its key, and replacing the content tells no one. The fixture
 * clears the shared instance around each test, and listen() records notified keys in a vector that
 * the test then compares.
 */
#include "game/Profile.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using game::Profile;
using pond::Value;

// The profile is process-wide: every test starts it empty and leaves no listener behind.
class ProfileTest : public testing::Test {
protected:
    ProfileTest() { profile().replaceValues({}); }
    ~ProfileTest() override {
        // These listeners refer to vectors local to the test body, which are gone by now, so they
        // must be removed before anything writes to the profile again.
        for (const int id : ids_)
            profile() -= id;
        profile().replaceValues({});
    }

    static Profile& profile() { return Profile::instance(); }
    void listen(std::vector<std::string>& keys) {
        // The id is needed to remove the listener later; keys is captured by reference and has to
        // outlive the test's writes.
        ids_.push_back(profile() += [&keys](const std::string& key) { keys.push_back(key); });
    }

private:
    std::vector<int> ids_;
};

struct Stored {
    const char* what;
    Value value; // what the map holds under the key; none: the key is absent
    int asInt;   // getValue<int>(key, -1)
    bool asBool; // getValue<bool>(key, true) when absent, else the stored value's conversion
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.what;
}

class ProfileReadTest : public ProfileTest, public testing::WithParamInterface<Stored> {};

TEST_P(ProfileReadTest, ConvertsOrFallsBackToTheDefault) {
    const Stored& s = GetParam();
    // A null value in the table means the key is left out, so the read meets an empty profile.
    if (!s.value.isNull()) profile().replaceValues({{"key", s.value}});
    // Only numbers convert to int: 5000.0 gives 5000 and -2.9 gives -2, while the string "12"
    // gives the default -1 although it reads as true.
    EXPECT_EQ(profile().getValue<int>("key", -1), s.asInt);
    EXPECT_EQ(profile().getValue<bool>("key", true), s.asBool);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, ProfileReadTest, testing::Values(
    Stored{"absent", Value(), -1, true},
    Stored{"integer", Value(7), 7, true},
    Stored{"zero", Value(0), 0, false},
    Stored{"double after a restart", Value(5000.0), 5000, true},
    Stored{"fraction truncates", Value(-2.9), -2, true},
    Stored{"beyond int saturates", Value(1e300), std::numeric_limits<int>::max(), true},
    Stored{"boolean true", Value(true), -1, true},
    Stored{"boolean false", Value(false), -1, false},
    Stored{"numeric string", Value("12"), -1, true},
    Stored{"string false", Value("false"), -1, false},
    Stored{"string 0", Value("0"), -1, false},
    Stored{"vector", Value(pond::ValueVector{Value(1)}), -1, false}),
    casenames::ByMember(&Stored::what));
// clang-format on

TEST_F(ProfileTest, EveryWriteNotifiesWithItsKeyEvenWhenUnchanged) {
    std::vector<std::string> keys;
    listen(keys);
    profile().setValue<int>(Profile::FrogbucksKey, 10);
    profile().setValue<int>(Profile::FrogbucksKey, 10);
    profile().setValue<bool>(Profile::FreePerkUsedKey, true);

    EXPECT_EQ(keys, (std::vector<std::string>{"frogbucks", "frogbucks", "free_perk_used"}));
    EXPECT_EQ(profile().getValues().at("frogbucks"), Value(10));
    EXPECT_EQ(profile().getValues().at("free_perk_used"), Value(true));
}

TEST_F(ProfileTest, ReplacingTheContentNotifiesNoOne) {
    std::vector<std::string> keys;
    listen(keys);
    profile().replaceValues({{"exp", Value(3.0)}});
    EXPECT_TRUE(keys.empty());
    // The content did change, so the silence above is not from an ignored call.
    EXPECT_TRUE(profile().containsValue(Profile::ExperienceKey));
    EXPECT_FALSE(profile().containsValue(Profile::RankKey));
}

} // namespace
