/*
 * Tests the perk offer that stands open between a run's creation and its first tap: taking a perk
 * free, for frogbucks or for a video, and when the price or the free perk is really spent. The
 * tests work a real LumbrackController through its interface's buttons, keys and taps, then
 * compare the score's reserve, the profile, the labels and icons and the logged analytics events.
 * Prices and the free perk are only set aside while the offer lasts, and the tap that starts the
 * run settles them. Balance and free perk live in the profile singleton, so tests set them there
 * before they press a button.
 */
#include "RunFixture.h"

#include "game/Frog.h"
#include "platform/Analytics.h"
#include "supersonic/FakeMediationAgent.h"
#include "testing/DialogLookup.h"
#include "ui/Button.h"
#include "ui/Layouts.h"
#include "ui/PerkBuyDialog.h"
#include "ui/ScreenFit.h"

#include <pond/render/Sprite.h>

#include <gtest/gtest.h>

namespace {

using scenes::LumbrackController;
using Perk = LumbrackController::Perk;
using ui::PerkBuyDialog;

// A run before its first tap, with the perk panel up, an ad service of the test's own and the
// analytics events kept.
class RunPerksTest : public testing::RunFixture {
protected:
    // The ad service and the sink go in before the run is made, so that nothing it asks or logs
    // while being built passes them by. The wait for the ground matters because the first tap
    // starts the run from there.
    void SetUp() override {
        supersonic::MediationAgent::install(&ads);
        platform::Analytics::shared().setSink(
            [this](const std::string& event, const platform::Analytics::Params& params) {
                events.emplace_back(event, params);
            });
        run = startRun();
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
    }
    // The sink captures this fixture and the ad service is its member, so both are detached before
    // the fixture is destroyed; the base class then lets the scene go.
    void TearDown() override {
        platform::Analytics::shared().setSink({});
        supersonic::MediationAgent::install(nullptr);
        RunFixture::TearDown();
    }

    static void setBalance(int frogbucks) {
        game::Profile::instance().setValue<int>(game::Profile::FrogbucksKey, frogbucks);
    }
    // Marks the free perk as already spent, so that the dialog has to offer frogbucks or a video
    // instead.
    static void useFreePerk() {
        game::Profile::instance().setValue<bool>(game::Profile::FreePerkUsedKey, true);
    }
    ui::Button* button(const char* name) const {
        return treeutils::Node::Find<ui::Button>(run->getInterface(), name);
    }
    // Calls the button's own callbacks, with no screen position or hit test, then runs a frame of
    // zero length so that a dialog can appear without game time passing. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void click(const char* name) {
        ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        b->touchEnded(b);
        b->clicked(b);
        advance(0.f);
    }
    // Goes through the forced-click callback alone, the path that takes a perk without asking in a
    // dialog.
    void hardPress(const char* name) {
        ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        b->forcedClicked(b);
        advance(0.f);
    }
    PerkBuyDialog* dialog() const { return testing::FindDialog<PerkBuyDialog>(run->getScene()); }
    // Clicks the perk's button and answers its dialog with `result`.
    void take(const char* name, PerkBuyDialog::Result result) {
        click(name);
        PerkBuyDialog* open = dialog();
        ASSERT_NE(open, nullptr) << name;
        // The result is handed straight to the dialog, whichever type it shows. The 30 frames
        // after it, a quarter of a second, let it close before the test goes on.
        open->close(result);
        frames(30);
    }
    // The vertical offset held by the icon's align component; -1 means that the icon or the
    // component was not found.
    float iconOffset(const char* icon) const {
        pond::Node* node = treeutils::Node::Find(run->getInterface(), icon);
        auto* align = node ? dynamic_cast<ui::Align*>(node->getComponent("align")) : nullptr;
        return align ? align->getOffset().y : -1.f;
    }
    // A node that does not exist counts as not shown, so a false result does not prove that the
    // icon is there and hidden.
    bool iconShown(const char* icon) const {
        pond::Node* node = treeutils::Node::Find(run->getInterface(), icon);
        return node && node->isVisible();
    }
    // Copies of the parameters of each event with this name, in the order logged; empty when there
    // was none, so check the size before indexing.
    std::vector<platform::Analytics::Params> logged(const std::string& name) const {
        std::vector<platform::Analytics::Params> found;
        for (const auto& [event, params] : events)
            if (event == name) found.push_back(params);
        return found;
    }

    supersonic::FakeMediationAgent ads;
    // Not owned here: the base fixture holds the run's scene, and a test that starts another run
    // must point this at the new one.
    LumbrackController* run = nullptr;
    std::vector<std::pair<std::string, platform::Analytics::Params>> events;
};

TEST_F(RunPerksTest, TheFirstPerkIsFreeAndCountsAsCoins) {
    // With nothing in the balance, only the free offer can explain the perk being taken.
    setBalance(0);
    click("perk_magnet");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getType(), PerkBuyDialog::Type::Free);
    key(pond::KeyCode::Enter);
    frames(30);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(run->perks().isTaken(Perk::Magnet));
    EXPECT_EQ(run->score().getReserved(), 0);
    ASSERT_EQ(logged("perk_purchased_magnet").size(), 1u);
    EXPECT_EQ(logged("perk_purchased_magnet")[0].at("type"), "coins");
    EXPECT_TRUE(iconShown("perk_icon_magnet"));
    EXPECT_EQ(played("perk_buy"), 1);
}

// The free perk is spent by the run that starts with it: until the first tap it is only set
// aside, as bought perks' frogbucks are, and the run's other offers are not free.
TEST_F(RunPerksTest, TheFreePerkIsSpentWhenTheRunStartsWithIt) {
    setBalance(0);
    take("perk_magnet", PerkBuyDialog::Result::Free);
    EXPECT_FALSE(game::Profile::instance().getValue<bool>(game::Profile::FreePerkUsedKey, false));
    click("perk_clocks");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(dialog()->getType(), PerkBuyDialog::Type::Free) << "one free perk a player";
    key(pond::KeyCode::Back);
    frames(30);
    ASSERT_TRUE(framesUntil([&] { return run->getFrog()->isOnTheGround(); }));
    // Stands in for the first tap. The flag, still false after the perk was taken, turns true only
    // with this call.
    run->tryToJump();
    EXPECT_TRUE(game::Profile::instance().getValue<bool>(game::Profile::FreePerkUsedKey, false));
}

// A player who takes the free perk and goes home before the first tap finds it free again.
TEST_F(RunPerksTest, TheFreePerkOfARunLeftBeforeItsStartIsStillFreeNextTime) {
    setBalance(0);
    take("perk_magnet", PerkBuyDialog::Result::Free);
    // Drops the fixture's hold on the first scene, so that starting the next run replaces it as
    // leaving for the menu would. The old run pointer must not be used after this.
    releaseRun();
    run = startRun();
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(game::Profile::instance().getValue<bool>(game::Profile::FreePerkUsedKey, false));
    click("perk_magnet");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getType(), PerkBuyDialog::Type::Free);
}

TEST_F(RunPerksTest, TheClocksPerkPutsFiveSecondsOnTheTimer) {
    EXPECT_EQ(labelText("timer"), "20.00");
    take("perk_clocks", PerkBuyDialog::Result::Free);
    EXPECT_EQ(labelText("timer"), "25.00");
}

TEST_F(RunPerksTest, TheTrampolineGivesThreeThirdJumpsCountedOnItsIcon) {
    take("perk_triplejump", PerkBuyDialog::Result::Free);
    // The two threes differ: this one allows a third jump in a row, while the counter says how
    // many such jumps are left.
    EXPECT_EQ(run->getFrog()->getMaxJumps(), 3);
    EXPECT_EQ(labelText("trampoline_counter"), "3");
    // The argument is the number left, not the number used: 2 shows as 2, where two used out of
    // three would leave 1.
    run->perks().onTrampolineUsed(2);
    EXPECT_EQ(labelText("trampoline_counter"), "2");
}

TEST_F(RunPerksTest, TakenPerksLineUpTheirIconsInTheOrderTaken) {
    setBalance(1000);
    // Taken in another order than the panel's (magnet, triple jump, clocks), so icons laid out by
    // panel order would fail here. Each of the three ways to take a perk is used once.
    take("perk_clocks", PerkBuyDialog::Result::Free);
    take("perk_magnet", PerkBuyDialog::Result::Buy);
    take("perk_triplejump", PerkBuyDialog::Result::WatchAds);
    // A column from the interface band's lower edge down.
    EXPECT_EQ(iconOffset("perk_icon_clocks"), ui::kRunBandDepth);
    EXPECT_EQ(iconOffset("perk_icon_magnet"), ui::kRunBandDepth + 60.f);
    EXPECT_EQ(iconOffset("perk_icon_trampoline"), ui::kRunBandDepth + 120.f);
    EXPECT_EQ(run->perks().getTaken(), 3);
    EXPECT_EQ(logged("perk_purchased_triplejump")[0].at("type"), "ad");
}

TEST_F(RunPerksTest, ABoughtPerkIsReservedAndChargedAtTheFirstTap) {
    setBalance(1000);
    useFreePerk();
    take("perk_magnet", PerkBuyDialog::Result::Buy);
    // Read from the authored tuning, so the test follows a change of price as long as 1000
    // frogbucks still cover it.
    const int price = game::GameplayConfig::Get<int>("perkMagnetPrice");
    EXPECT_EQ(run->score().getReserved(), price);
    EXPECT_EQ(labelText("frogbucksBalance"), std::to_string(1000 - price));
    // The label already shows the balance less the reserve, while the profile keeps the full 1000
    // until the tap below.
    EXPECT_EQ(profileInt(game::Profile::FrogbucksKey), 1000);
    tap({300.f, 400.f});
    EXPECT_EQ(profileInt(game::Profile::FrogbucksKey), 1000 - price);
}

TEST_F(RunPerksTest, ATakenPerkLosesItsPriceAndTheHintToTakeOneGoes) {
    useFreePerk();
    setBalance(1000);
    take("perk_magnet", PerkBuyDialog::Result::Buy);
    EXPECT_FALSE(iconShown("price_tag")) << "the magnet's price, the first tag in the panel";
    EXPECT_FALSE(iconShown("perk_buy_hint"));
    const pond::Node* clocks = button("perk_clocks");
    ASSERT_NE(clocks, nullptr);
    // Looked up under its own button, since the perks' tags share one name and a search of the
    // whole interface finds the magnet's first.
    EXPECT_TRUE(clocks->getChildByName("price_tag")->isVisible()) << "a perk not taken keeps its";
}

TEST_F(RunPerksTest, ClosingTheDialogTakesNothing) {
    take("perk_magnet", PerkBuyDialog::Result::Close);
    EXPECT_FALSE(run->perks().isTaken(Perk::Magnet));
    EXPECT_EQ(run->perks().getTaken(), 0);
    EXPECT_FALSE(iconShown("perk_icon_magnet"));
    EXPECT_TRUE(iconShown("perk_buy_hint"));
    EXPECT_FALSE(game::Profile::instance().getValue<bool>(game::Profile::FreePerkUsedKey, false));
}

TEST_F(RunPerksTest, ATakenPerksClickOpensNothing) {
    take("perk_magnet", PerkBuyDialog::Result::Free);
    click("perk_magnet");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(RunPerksTest, AfterAVideoForAPerkTheRunOffersNoOtherVideo) {
    useFreePerk();
    click("perk_magnet");
    EXPECT_EQ(dialog()->getType(), PerkBuyDialog::Type::Ads);
    dialog()->close(PerkBuyDialog::Result::WatchAds);
    frames(30);
    click("perk_clocks");
    EXPECT_EQ(dialog()->getType(), PerkBuyDialog::Type::NoAds);
}

// One press and its expected outcome: taken and reserved are what the run must report afterwards.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct HardPressCase {
    const char* name;
    bool freeUsed;
    int balance;
    bool taken;
    int reserved;
};

class PerkHardPressTest : public RunPerksTest, public testing::WithParamInterface<HardPressCase> {};

TEST_P(PerkHardPressTest, TakesThePerkWhenTheBalanceCoversThePrice) {
    const HardPressCase& c = GetParam();
    // Fixes the clocks' price at 100, so that balances of 99, 100 and 101 fall on either side of
    // it. The run was already made in SetUp, so it has to look the price up at the press.
    useConfig(R"({"perkClocksPrice": 100, "perkMagnetPrice": 60, "perkTrampolinePrice": 80})");
    setBalance(c.balance);
    if (c.freeUsed) useFreePerk();
    hardPress("perk_clocks");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(run->perks().isTaken(Perk::Clocks), c.taken);
    EXPECT_EQ(run->score().getReserved(), c.reserved);
    EXPECT_EQ(logged("perk_purchased_clocks").size(), c.taken ? 1u : 0u);
    hardPress("perk_clocks"); // a second press takes nothing more
    EXPECT_EQ(run->score().getReserved(), c.reserved);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, PerkHardPressTest,
    testing::Values(HardPressCase{"OneLessThanThePriceIsNotEnough", true, 99, false, 0},
                    HardPressCase{"BalanceEqualToThePriceBuys", true, 100, true, 100},
                    HardPressCase{"OneMoreThanThePriceBuys", true, 101, true, 100},
                    HardPressCase{"TheFreePerkIgnoresTheBalance", false, 0, true, 0}),
    [](const testing::TestParamInfo<HardPressCase>& info) { return std::string(info.param.name); });

TEST_F(RunPerksTest, TheArrowsWalkThePerksInPanelOrderAndEnterOpensTheSelectedOne) {
    // Joins the names of all selected buttons, so two selected at once would give a longer string
    // and fail the comparison; none selected gives an empty one.
    const auto selected = [this] {
        std::string names;
        for (ui::Button* b : run->perks().getActiveButtons())
            if (b->isSelected()) names += b->getName();
        return names;
    };
    key(pond::KeyCode::Right);
    EXPECT_EQ(selected(), "perk_magnet");
    key(pond::KeyCode::Right);
    EXPECT_EQ(selected(), "perk_triplejump");
    key(pond::KeyCode::Left);
    key(pond::KeyCode::Left);
    EXPECT_EQ(selected(), "perk_clocks"); // wrapped round from the first
    key(pond::KeyCode::Enter);
    ASSERT_NE(dialog(), nullptr);
    key(pond::KeyCode::Back); // the dialog hears it first
    frames(30);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(run->isPaused());
}

// Once the first tap has started the run, the panel slides away: whatever reaches its buttons on
// the way (a click, a hard press, the keys) takes no perk, charges nothing and opens no dialog.
enum class Press { Click, HardPress, Keys };

class PerksAfterTheStartTest : public RunPerksTest, public testing::WithParamInterface<Press> {
protected:
    // Sends real touches to a point on the screen, unlike click and hardPress, so the dispatcher
    // decides whether the button gets them. The keys ignore the point.
    void press(pond::Vec2 at) {
        using Phase = pond::EventDispatcher::TouchPhase;
        switch (GetParam()) {
        case Press::Click:
            tap(at);
            break;
        case Press::HardPress: // as a finger does: down, then in place at its full force
            touch(Phase::Began, at, 0, 0.f, 1.f);
            touch(Phase::Moved, at, 0, 1.f, 1.f);
            touch(Phase::Ended, at, 0, 1.f, 1.f);
            break;
        case Press::Keys:
            key(pond::KeyCode::Right);
            key(pond::KeyCode::Enter);
            break;
        }
    }
};

TEST_P(PerksAfterTheStartTest, TakeNothing) {
    // With the free perk gone and 1000 in hand, a perk bought by mistake would show in the reserve
    // or the balance.
    useFreePerk();
    setBalance(1000);
    tap({150.f, 250.f});
    ASSERT_TRUE(run->isStarted());
    for (const char* name : {"perk_magnet", "perk_triplejump", "perk_clocks"}) {
        frames(2);
        const pond::Camera& camera = run->getScene()->getDefaultCamera();
        ui::Button* b = button(name);
        ASSERT_NE(b, nullptr);
        const pond::Size size = b->getContentSize();
        // The panel and the camera may both have moved since the last round, so the button's box
        // is worked out afresh: from its own space to the world, then through the camera to the
        // screen.
        const pond::Rect box = camera.worldToView(director().getWinSize())
                                   .applyToRect(b->getNodeToWorldTransform().applyToRect(
                                       {0.f, 0.f, size.width, size.height}));
        press({box.getMidX(), box.getMidY()});
        EXPECT_EQ(dialog(), nullptr) << name;
    }
    // Half a second more, so that anything a press set going late is caught by the checks below.
    frames(60);
    EXPECT_EQ(run->perks().getTaken(), 0);
    EXPECT_EQ(run->score().getReserved(), 0);
    EXPECT_EQ(profileInt(game::Profile::FrogbucksKey), 1000);
    for (const char* event :
         {"perk_purchased_magnet", "perk_purchased_triplejump", "perk_purchased_clocks"})
        EXPECT_TRUE(logged(event).empty()) << event;
}

// Indexed by the enumerator's value, so the names must stay in the order of Press, and a new
// enumerator needs its name here.
std::string PressName(const testing::TestParamInfo<Press>& info) {
    constexpr const char* kNames[] = {"Click", "HardPress", "Keys"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Presses, PerksAfterTheStartTest,
                         testing::Values(Press::Click, Press::HardPress, Press::Keys), PressName);

} // namespace
