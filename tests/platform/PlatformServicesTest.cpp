/*
 * Checks what the platform services do when there is no Java to call: fixed answers for version
 * and package, a list of pending notifications kept in C++, and analytics events handed to a sink.
 * The notification cases are data: a Sequence holds launches and cancels, the test plays them on
 * the shared manager and compares the resulting list with the expected one. Manager and analytics
 * are shared by the whole process, so the tests clear the list and remove the sink themselves.
 */
#include "flurry/FlurryAgent.h"
#include "platform/Analytics.h"
#include "platform/LocalNotificationsManager.h"
#include "platform/PlatformUtils.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// No Java VM runs in this process, as on the desktop: every service gives its fallback.
namespace {

using platform::LocalNotificationsManager;
using Notification = LocalNotificationsManager::LocalNotification;

// In seconds: 3 * 86400.
constexpr int kThreeDays = 259200;
// In seconds: 7 * 86400.
constexpr int kSevenDays = 604800;

TEST(PlatformUtilsTest, WithoutTheJavaSideTheVersionCodeIsOne) {
    auto& utils = platform::PlatformUtils::shared();
    EXPECT_NE(dynamic_cast<platform::PlatformUtilsAndroid*>(&utils), nullptr);
    EXPECT_EQ(utils.getVersionCode(), "1");
    EXPECT_EQ(utils.getPackageName(), "");
}

// One step of what the game asks of the manager: a launch, or a cancel when `cancel` is set.
struct Step {
    // When set, the notification beside it is ignored.
    bool cancel;
    Notification notification;
};

// Must stay above kReschedule, which copies it: constants in one source file are initialised from
// top to bottom.
const Step kCancel{true, {}};
Step Launch(int delay, std::string text, std::string identifier) {
    return {false, {delay, std::move(text), std::move(identifier)}};
}

// What the application does on every trip to the background and back.
const std::vector<Step> kReschedule = {kCancel, Launch(kThreeDays, "Hop back", "3day"),
                                       Launch(kSevenDays, "A week", "7day")};

// One case: the steps to play and the list expected afterwards, in order.
struct Sequence {
    const char* what;
    std::vector<Step> steps;
    std::vector<Notification> pending;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes, so it has to stay in the same namespace as Sequence.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.what;
}

// Appends to a copy, since a vector can't safely insert its own range into itself. For kReschedule
// this gives six steps: cancel, 3day, 7day, and the same three again.
std::vector<Step> Twice(const std::vector<Step>& steps) {
    std::vector<Step> both = steps;
    both.insert(both.end(), steps.begin(), steps.end());
    return both;
}

class PendingNotificationsTest : public testing::TestWithParam<Sequence> {
protected:
    // The list lives in a singleton, so it is emptied before a case, against leftovers from other
    // tests, and again after it.
    void SetUp() override { manager_.cancelAllNotifications(); }
    void TearDown() override { manager_.cancelAllNotifications(); }

    LocalNotificationsManager& manager_ = LocalNotificationsManager::shared();
};

// Order counts as well as content, because entries are compared by index. Launching 3day, 7day and
// then 3day again with delay 100 must leave 7day first and the new 3day last: the replaced entry
// gives up its old place.
TEST_P(PendingNotificationsTest, KeepsWhatTheDeviceWouldShow) {
    const Sequence& c = GetParam();
    manager_.init();
    for (const Step& step : c.steps) {
        if (step.cancel)
            manager_.cancelAllNotifications();
        else
            manager_.launchNotification(step.notification);
    }
    const auto& pending = manager_.pending();
    // Has to be an ASSERT: the loop below indexes both lists by the size of one.
    ASSERT_EQ(pending.size(), c.pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].identifier, c.pending[i].identifier) << i;
        EXPECT_EQ(pending[i].delay, c.pending[i].delay) << i;
        EXPECT_EQ(pending[i].text, c.pending[i].text) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PendingNotificationsTest,
    testing::Values(Sequence{"background twice leaves the two reminders",
                             Twice(kReschedule),
                             {{kThreeDays, "Hop back", "3day"}, {kSevenDays, "A week", "7day"}}},
                    Sequence{"a second launch under one identifier replaces the first",
                             {Launch(kThreeDays, "Hop back", "3day"),
                              Launch(kSevenDays, "A week", "7day"), Launch(100, "Sooner", "3day")},
                             {{kSevenDays, "A week", "7day"}, {100, "Sooner", "3day"}}},
                    Sequence{"cancelling clears everything",
                             {Launch(kThreeDays, "Hop back", "3day"),
                              Launch(kSevenDays, "A week", "7day"), kCancel},
                             {}},
                    Sequence{"cancelling with nothing pending", {kCancel, kCancel}, {}},
                    Sequence{"an empty identifier is an identifier like any other",
                             {Launch(1, "a", ""), Launch(2, "b", ""), Launch(3, "c", "3day")},
                             {{2, "b", ""}, {3, "c", "3day"}}}),
    casenames::ByMember(&Sequence::what));

using Params = platform::Analytics::Params;
using Event = std::pair<std::string, Params>;

// Six events are logged or ended while the test runs, but only four may arrive. Ending a timed
// event sends nothing, and the one logged after the sink is removed is dropped. The timed flag
// leaves no trace in what the sink receives.
TEST(FlurryAgentTest, EventsReachTheAnalyticsSink) {
    std::vector<Event> events;
    platform::Analytics::shared().setSink(
        [&](const std::string& name, const Params& params) { events.emplace_back(name, params); });

    flurry::FlurryAgent::logEvent("ad_interstitial_show");
    flurry::FlurryAgent::logEvent("shop_open", {{"source", "revive"}});
    flurry::FlurryAgent::logEvent("ride_started", true);
    flurry::FlurryAgent::logEvent("ride_result_no_revive",
                                  {{"coins_collected", "12"}, {"distance", "340"}}, true);
    flurry::FlurryAgent::endTimedEvent("ride_started");
    // The sink refers to the local events vector, so it has to be gone before this function
    // returns.
    platform::Analytics::shared().setSink({});
    flurry::FlurryAgent::logEvent("after the sink is gone");

    const std::vector<Event> expected = {
        {"ad_interstitial_show", {}},
        {"shop_open", {{"source", "revive"}}},
        {"ride_started", {}},
        {"ride_result_no_revive", {{"coins_collected", "12"}, {"distance", "340"}}}};
    EXPECT_EQ(events, expected);
}

} // namespace
