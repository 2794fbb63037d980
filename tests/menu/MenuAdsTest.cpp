/*
 * Replays series of main-menu visits and counts what they set off: interstitials recorded by a
 * fake mediation agent and rate prompts opened as message boxes. Each case goes through the
 * fixture's visit() the given number of times, then compares the fake's record, the logged events
 * and the stored values with the case's numbers. Fakes are installed through process-wide pointers
 * before the first visit, so they have to be taken out again when the test ends.
 */
#include "MenuFixture.h"
#include "testing/CaseNames.h"

#include "supersonic/FakeMediationAgent.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// A store of the test's own.
class FakeServices : public scenes::MenuServices {
public:
    std::string storeUrl() const override { return url; }

    std::string url;
};

struct AdCase {
    const char* what;
    bool platformAnswers; // the platform's own "nothing ready", not the fake
    bool ready;
    bool capped;
    int visits;
    // The total expected over all the visits of the case, not per visit.
    long shown;
};

void PrintTo(const AdCase& c, std::ostream* out) {
    *out << c.what;
}

class InterstitialTest : public testing::MenuFixture, public testing::WithParamInterface<AdCase> {
protected:
    // Uninstalls here, not just in the base destructor: `fake` is a member of this class and is
    // destroyed before ~MenuFixture runs, so waiting for the base would leave the agent pointer on
    // a dead object for a while.
    ~InterstitialTest() override { supersonic::MediationAgent::install(nullptr); }

    supersonic::FakeMediationAgent fake;
};

TEST_P(InterstitialTest, ShownOnLaterVisitsWhenOneIsReadyAndAllowed) {
    const AdCase& c = GetParam();
    fake.interstitialReady = c.ready;
    if (c.capped) fake.cappedPlacements = {scenes::MainMenuController::kInterstitialPlacement};
    // When the platform answers, the fake is never asked and its list stays empty whatever
    // happens; the event count at the end is then the check that can fail.
    if (!c.platformAnswers) supersonic::MediationAgent::install(&fake);
    for (int visit = 0; visit < c.visits; ++visit)
        ASSERT_NE(this->visit(), nullptr);
    // The fixture sets skipInterstitial before each test, so the first visit passes without an ad:
    // three visits with one ready give 3 - 1 = 2, a single visit gives 0.
    EXPECT_EQ(static_cast<long>(fake.interstitialsShown.size()), c.shown);
    for (const std::string& placement : fake.interstitialsShown)
        EXPECT_EQ(placement, scenes::MainMenuController::kInterstitialPlacement);
    EXPECT_EQ(logged("ad_interstitial_show"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, InterstitialTest,
    testing::Values(AdCase{"no ad on this platform: nothing, ever", true, false, false, 3, 0},
                    AdCase{"none ready: nothing", false, false, false, 3, 0},
                    AdCase{"the first visit after start shows none, even when one is ready", false,
                           true, false, 1, 0},
                    AdCase{"each later visit shows the ready one", false, true, false, 3, 2},
                    AdCase{"a capped placement shows nothing", false, true, true, 3, 0}),
    casenames::ByMember(&AdCase::what));

struct RateCase {
    const char* what;
    int confirmAt; // the visit whose prompt is answered "Rate"; 0: every prompt is closed
    // The visit numbers, counted from 1, on which a prompt has to open, in order.
    std::vector<int> prompts;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.what;
}

class RatePromptTest : public testing::MenuFixture, public testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, ComesOnTheSeventhAndFifteenthVisitUntilAnswered) {
    const RateCase& c = GetParam();
    FakeServices fake;
    // The address is in place before the first visit; NoStorePageTest below installs no services
    // and gets no prompt.
    fake.url = "https://store.example/dorvanel";
    scenes::MenuServices::install(&fake);
    std::vector<int> prompts;
    // Going on to 17 leaves two visits after the fifteenth, so a prompt that kept coming would
    // show up in the list.
    for (int visit = 1; visit <= 17; ++visit) {
        const scenes::MainMenuController* menu = this->visit();
        ASSERT_NE(menu, nullptr);
        if (openMessage(menu) == nullptr) continue;
        prompts.push_back(visit);
        // Enter picks "Rate" and Back closes the box. Visits start at 1, so confirmAt 0 matches
        // none and each prompt is closed.
        key(visit == c.confirmAt ? pond::KeyCode::Enter : pond::KeyCode::Back);
        // 40 frames of 1/120 s are a third of a second, time for the box to go away before it is
        // looked for again.
        frames(40);
        EXPECT_EQ(openMessage(menu), nullptr);
    }
    EXPECT_EQ(prompts, c.prompts);
    const long confirmed = c.confirmAt > 0 ? 1 : 0;
    EXPECT_EQ(logged("rate_me_OK"), confirmed);
    // Every prompt ends in one of the two events: {7, 15} with none confirmed gives 0 OK and 2 NO,
    // {7} confirmed at 7 gives 1 OK and 0 NO.
    EXPECT_EQ(logged("rate_me_NO"), static_cast<long>(c.prompts.size()) - confirmed);
    EXPECT_EQ(store().getBoolForKey(game::kRatedStoreKey, false), c.confirmAt > 0);
}

INSTANTIATE_TEST_SUITE_P(Visits, RatePromptTest,
                         testing::Values(RateCase{"closed prompts come back once", 0, {7, 15}},
                                         RateCase{"a confirmed prompt never comes back", 7, {7}}),
    casenames::ByMember(&RateCase::what));

using NoStorePageTest = testing::MenuFixture;

TEST_F(NoStorePageTest, TheVisitsAreNotEvenCountedAndNoPromptComes) {
    // Eight visits pass the seventh, where the first prompt comes when there is a store page.
    for (int visit = 1; visit <= 8; ++visit) {
        const scenes::MainMenuController* menu = this->visit();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(openMessage(menu), nullptr);
    }
    // The fixture deleted this key, so reading back the default -1 means that no visit wrote it,
    // not even a zero.
    EXPECT_EQ(store().getIntegerForKey(game::kMainMenuOpenCounterStoreKey, -1), -1);
}

} // namespace
