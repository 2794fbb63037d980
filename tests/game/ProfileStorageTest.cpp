#include "testing/CaseNames.h"
#include "game/ProfileStorage.h"
#include "game/Profile.h"
#include "serialization/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using game::Profile;
using pond::Value;

// One launch of the game against a store that lives in memory across launches: the profile is
// emptied as a fresh process would have it, the saver subscribed, the stored state restored.
class ProfileStorageTest : public testing::Test {
protected:
    ~ProfileStorageTest() override { endLaunch(); }

    void launch() {
        endLaunch();
        saverId_ = game::SubscribeProfileSaver(store_);
        game::RestoreProfile(store_);
    }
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

    store_.setStringForKey(game::kProfileStoreKey, "");
    launch();
    game::GrantFirstLaunchReward(store_);
    EXPECT_FALSE(profile().containsValue(Profile::FrogbucksKey));
}

TEST_F(ProfileStorageTest, RewardDoesNotWrapAFullBalance) {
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
    pond::ValueMap expected = serialization::deserialize<pond::ValueMap>(saved.c_str());
    EXPECT_EQ(serialization::deserialize<pond::ValueMap>(stored().c_str()), expected);

    profile().setValue<bool>(Profile::FreeReviveUsedKey, true);
    expected["free_revive_used"] = Value(true);
    EXPECT_EQ(serialization::deserialize<pond::ValueMap>(stored().c_str()), expected);
}

struct Corrupt {
    const char* what;
    const char* text;
};

class CorruptProfileTest : public ProfileStorageTest,
                           public testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptProfileTest, StartsEmptyWithoutAMessage) {
    store_.setStringForKey(game::kProfileStoreKey, GetParam().text);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    launch();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(profile().getValues().empty());
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 0);

    profile().setValue<int>(Profile::FrogbucksKey, 3); // the next write replaces the bad text
    EXPECT_EQ(stored(), R"({"frogbucks":3.0})");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, CorruptProfileTest, testing::Values(
    Corrupt{"not json", "not json"},
    Corrupt{"cut off", R"({"frogbucks":)"},
    Corrupt{"an array", "[5000]"},
    Corrupt{"a bare number", "5000"},
    Corrupt{"text after the object", R"({"frogbucks":5000.0} trailing)"}),
    casenames::ByMember(&Corrupt::what));
// clang-format on

} // namespace
