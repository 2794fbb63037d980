/*
 * Plays a run from its first tap to its end through taps, keys and counted frames, and checks the
 * clock, sounds, saved profile, analytics and scene changes that follow. Each test begins with the
 * frog landed and the run not yet started; a first tap has to come before jumping, pausing or the
 * countdown can be tested. Tests that need a rare state set the clock or the frog's position
 * directly, then step a frame so that the run reacts by itself. The parameterized suites reuse the
 * same fixture with a table of cases.
 */
#include "RunFixture.h"

#include "game/Collider.h"
#include "game/Frog.h"
#include "platform/Analytics.h"
#include "scenes/MainMenuController.h"
#include "testing/CaseNames.h"
#include "ui/PauseDialog.h"
#include "ui/ResultsDialog.h"

#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>

#include <gtest/gtest.h>

namespace {

using scenes::LumbrackController;

// A run as the menu starts it, with the frog landed on the starting ground.
class RunControllerTest : public testing::RunFixture {
protected:
    // The sink goes in before the run starts, so `events` holds what the run reports from its
    // beginning. A failed ASSERT here keeps the test body from running, so the bodies use `run`
    // and `frog` without checking them.
    void SetUp() override {
        platform::Analytics::shared().setSink(
            [this](const std::string& event, const platform::Analytics::Params& params) {
                events.emplace_back(event, params);
            });
        run = startRun();
        ASSERT_NE(run, nullptr);
        frog = run->getFrog();
        ASSERT_TRUE(framesUntil([this] { return frog->isOnTheGround(); }));
    }
    void TearDown() override {
        // The sink's lambda writes into this fixture's `events`, while the shared Analytics object
        // lives on after the test. It is taken out first, so nothing reported during the base
        // teardown lands in a fixture that is going away.
        platform::Analytics::shared().setSink({});
        RunFixture::TearDown();
    }

    void tapScreen() { tap({300.f, 400.f}); } // clear of every button
    // The tap only starts the frog; the 30 frames, a quarter of a second at 120 a second, get it
    // well under way while it is still on the ground.
    void tapAndRun() {
        tapScreen();
        frames(30);
    }
    // False as soon as another scene has taken the run's place; a dialog shown over the run leaves
    // it true.
    bool running() const {
        return pond::Director::getInstance().getRunningScene() == run->getScene();
    }
    float vy() const { return frog->getCollider()->getVelocity().y; }
    // Searches the run's interface for a node carrying the dialog. Null means that none is open,
    // so tests use it both to reach the dialog and to check that it has gone.
    ui::PauseDialog* pauseDialog() const {
        pond::Node* root = treeutils::Node::FindIf(run->getInterface(), [](pond::Node* node) {
            return node->getComponent<ui::PauseDialog>() != nullptr;
        });
        return root ? root->getComponent<ui::PauseDialog>() : nullptr;
    }

    ui::ResultsDialog* resultsDialog() const {
        pond::Node* root = treeutils::Node::FindIf(run->getInterface(), [](pond::Node* node) {
            return node->getComponent<ui::ResultsDialog>() != nullptr;
        });
        return root ? root->getComponent<ui::ResultsDialog>() : nullptr;
    }

    // Plain pointers set in SetUp that own nothing: a test that replaces the scene and still needs
    // the frog has to take a RefPtr first.
    LumbrackController* run = nullptr;
    game::Frog* frog = nullptr;
    // In order of arrival: front() is the first event of the run, back() the latest.
    std::vector<std::pair<std::string, platform::Analytics::Params>> events;
};

TEST_F(RunControllerTest, TheFirstTapStartsTheFrogWithoutAJump) {
    frames(60);
    EXPECT_EQ(labelText("timer"), "20.00"); // frozen until the first tap
    const float x = frog->getPositionX();
    tapScreen();
    EXPECT_TRUE(run->isStarted());
    EXPECT_TRUE(run->isMoving());
    EXPECT_EQ(played("jump_1"), 0);
    frames(30);
    EXPECT_TRUE(frog->isOnTheGround());
    // More than 100 points in 30 frames is an average above 400 points a second, so a frog that
    // only creeps forward fails.
    EXPECT_GT(frog->getPositionX(), x + 100.f);
    EXPECT_NE(labelText("timer"), "20.00");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().first, "ride_started");
    EXPECT_EQ(events.front().second.at("perks"), "000");
    tapScreen(); // a tap while running jumps
    EXPECT_EQ(played("jump_1"), 1);
    EXPECT_GT(vy(), 0.f);
}

TEST_F(RunControllerTest, AfterAFallATapInTheAirDoesNothingAndTheNextStartsAndJumps) {
    tapAndRun();
    // Past the end of the laid course there is no ground to catch the frog, and one frog height
    // below zero puts all of it under the water line.
    frog->setPosition(
        {run->course().getEnd() + 400.f, -frog->getContentSize().height}); // into the water
    frames(1);
    EXPECT_EQ(played("fall"), 1);
    EXPECT_FALSE(run->isMoving());
    EXPECT_FALSE(frog->isOnTheGround()); // coming down onto the ground behind
    tapScreen();
    EXPECT_EQ(played("jump_1"), 0);
    EXPECT_FALSE(run->isMoving());
    ASSERT_TRUE(framesUntil([this] { return frog->isOnTheGround(); }));
    EXPECT_EQ(played("respawn"), 1);
    tapScreen();
    EXPECT_TRUE(run->isMoving());
    EXPECT_EQ(played("jump_1"), 1); // started and jumped in one
}

// The expected place has the frog's right edge on the ground's right edge and 200 points of air
// below. With a ground at x 1000, a box ending at 300 and a frog 80 wide, the frog is dropped at x
// 1450 and put back at 1220.
TEST_F(RunControllerTest, AFallPutsTheFrogAtTheRightEndOfTheLastGroundBehindIt) {
    tapAndRun();
    pond::Node* ground = run->findNearestIsland(frog->getPositionX() + 5000.f);
    ASSERT_NE(ground, nullptr);
    const auto* box = ground->getComponent<game::Collider>();
    frog->setPosition({ground->getPositionX() + box->getRect().getMaxX() + 150.f, -500.f});
    // One frame must both notice the fall and place the frog; the exact comparisons below leave no
    // room for it to have dropped already.
    frames(1);
    EXPECT_FLOAT_EQ(frog->getPositionX(), ground->getPositionX() + box->getRect().getMaxX() -
                                              frog->getContentSize().width);
    EXPECT_FLOAT_EQ(frog->getPositionY(),
                    ground->getPositionY() + box->getRect().getMaxY() + 200.f);
}

struct TimerCase {
    float from;
    float frame; // one frame of this long
    float to;    // longer frames count as 0.1 s
    bool warns;
};

class TimerTest : public RunControllerTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, WarnsWhenTheWholeSecondDropsToFourOrLess) {
    const TimerCase c = GetParam();
    tapAndRun();
    run->clock().set(c.from);
    frames(1); // the whole second of `from` is now the last one seen
    // The frame above also ran the clock down a little, so it is set back to get an exact start.
    run->clock().set(c.from);
    // Counted only now, because the jump from nearly 20 seconds down to `from` may itself have
    // sounded the warning.
    const long before = played("timerout");
    advance(c.frame);
    EXPECT_NEAR(run->clock().get(), c.to, 1e-4f);
    EXPECT_EQ(played("timerout") - before, c.warns ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Countdown, TimerTest, testing::Values(
    TimerCase{4.05f, 0.1f, 3.95f, true},     // 4 to 3
    TimerCase{5.02f, 0.05f, 4.97f, true},    // 5 to 4
    TimerCase{6.05f, 0.1f, 5.95f, false},    // 6 to 5
    TimerCase{3.6f, 0.1f, 3.5f, false},      // still 3
    TimerCase{9.9f, 0.5f, 9.8f, false}),
    [](const testing::TestParamInfo<TimerCase>& info) {
        // The name is made of `from` and `frame` alone, and gtest wants unique names, so two rows
        // may not share both values.
        return "from_" + casenames::Number(info.param.from) + "_by_" +
               casenames::Number(info.param.frame);
    });    // a long frame is cut to 0.1 s
// clang-format on // a long frame is cut to 0.1 s

TEST_F(RunControllerTest, TheEndOfTimeScoresCreditsTwiceTheCoinsAndGoesOn) {
    tapAndRun();
    for (int i = 0; i < 12; ++i)
        run->score().collectCoin();
    for (int i = 0; i < 10; ++i)
        run->score().rescueFrog();
    EXPECT_EQ(labelText("frogbucks"), "12x2");
    EXPECT_EQ(labelText("frogs"), "10");
    // The 100 extra points keep the frog clearly past the 50 mark, so the whole distance reads 50.
    frog->setPositionX(scenes::DistanceToPoints(50) + 100.f);
    // Less than one frame of time is left, so the next frame ends the run.
    run->clock().set(0.001f);
    // Read before that frame, since the coins are credited in it: 12 coins at x2 add 24, even
    // though the revive offer is still open.
    const int balance = profileInt(game::Profile::FrogbucksKey);
    frames(1);
    EXPECT_TRUE(run->isRunOver());
    EXPECT_EQ(profileInt(game::Profile::FrogbucksKey), balance + 24);
    const float fc = game::GameplayConfig::Get<float>("frogsToPointsCoeff");
    const float mc = game::GameplayConfig::Get<float>("metersToPointsCoeff");
    // Only frogs and distance make the score, 10 and 50 here; the 12 coins add nothing to it. The
    // sum is cut to a whole number once, at the end.
    EXPECT_EQ(profileInt(game::Profile::BestScoreKey), static_cast<int>(10 * fc + 50 * mc));
    EXPECT_EQ(profileInt(game::Profile::BestDistanceKey), 50);
    EXPECT_EQ(played("timer-stop"), 1);
    EXPECT_TRUE(running()); // the revive offer first
    key(pond::KeyCode::Back);
    frames(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "ride_result_no_revive");
    // The whole map is compared, so an added or missing parameter fails too.
    EXPECT_EQ(events.back().second,
              (platform::Analytics::Params{{"coins_collected", "12"}, {"distance", "50"}}));
    EXPECT_TRUE(running()); // the results show over the run
    EXPECT_NE(resultsDialog(), nullptr);
}

struct ResultsLeaveCase {
    const char* what;
    std::vector<pond::KeyCode> keys;
    bool toNewRun;
    friend void PrintTo(const ResultsLeaveCase& c, std::ostream* os) { *os << c.what; }
};

class RunResultsTest : public RunControllerTest,
                       public testing::WithParamInterface<ResultsLeaveCase> {};

// The run ends with the revive offer, which Back turns down; only then do the results open and
// take the keys of the case. Enter alone plays again, so Left must move the choice before Enter
// can lead home.
TEST_P(RunResultsTest, TheResultsLeadToANewRunOrTheMenu) {
    tapAndRun();
    run->clock().set(0.001f);
    frames(1);
    key(pond::KeyCode::Back); // no revive
    ASSERT_NE(resultsDialog(), nullptr);
    frames(30);
    for (const pond::KeyCode code : GetParam().keys)
        key(code);
    frames(60);
    pond::Scene* now = pond::Director::getInstance().getRunningScene();
    ASSERT_FALSE(running());
    if (GetParam().toNewRun)
        EXPECT_NE(now->getComponent<LumbrackController>(), nullptr);
    else
        EXPECT_NE(now->getComponent<scenes::MainMenuController>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, RunResultsTest,
    testing::Values(ResultsLeaveCase{"Enter plays again", {pond::KeyCode::Enter}, true},
                    ResultsLeaveCase{"Left then Enter goes home",
                                     {pond::KeyCode::Left, pond::KeyCode::Enter},
                                     false},
                    ResultsLeaveCase{"Back goes home", {pond::KeyCode::Back}, false}),
    casenames::ByMember(&ResultsLeaveCase::what));

// The stored bests are far beyond what a run of a quarter of a second can reach, so any write at
// the end of the run would show as a lower number.
TEST_F(RunControllerTest, ABestScoreIsKeptOnlyWhenBeaten) {
    game::Profile::instance().setValue<int>(game::Profile::BestScoreKey, 100000);
    game::Profile::instance().setValue<int>(game::Profile::BestDistanceKey, 900);
    tapAndRun();
    run->clock().set(0.001f);
    frames(1);
    EXPECT_EQ(profileInt(game::Profile::BestScoreKey), 100000);
    EXPECT_EQ(profileInt(game::Profile::BestDistanceKey), 900);
}

// The same key does three things, by state: it starts a waiting run, pauses a running one and
// closes the dialog of a paused one. Starting with P makes no jump either, or the count of jump
// sounds below would not be zero.
TEST_F(RunControllerTest, PBeforeTheFirstTapStartsAndDuringTheRunPauses) {
    key(pond::KeyCode::P);
    EXPECT_TRUE(run->isStarted());
    EXPECT_FALSE(run->isPaused());
    frames(10);
    key(pond::KeyCode::P);
    EXPECT_TRUE(run->isPaused());
    const float x = frog->getPositionX();
    const float timer = run->clock().get();
    frames(30);
    EXPECT_FLOAT_EQ(frog->getPositionX(), x); // the world stands still
    EXPECT_FLOAT_EQ(run->clock().get(), timer);
    key(pond::KeyCode::Space); // no jumping while paused
    EXPECT_EQ(played("jump_1"), 0);
    key(pond::KeyCode::P); // the pause dialog hears it and closes: the run goes on
    EXPECT_FALSE(run->isPaused());
    EXPECT_EQ(pauseDialog(), nullptr);
    frames(10);
    EXPECT_GT(frog->getPositionX(), x);
}

// Back goes through the keyboard, as a player's would; the other three hand their result straight
// to the dialog.
enum class Leave { Back, Close, Restart, Exit };

struct LeaveCase {
    const char* what;
    Leave how;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.what; }
};

class RunPauseTest : public RunControllerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(RunPauseTest, ThePauseDialogResumesTheRunOrLeavesIt) {
    tapAndRun();
    key(pond::KeyCode::Back);
    ASSERT_TRUE(run->isPaused());
    ui::PauseDialog* dialog = pauseDialog();
    ASSERT_NE(dialog, nullptr);
    // Taken while paused, so for the two ways of resuming, a larger x afterwards proves that the
    // frog runs again.
    const float x = frog->getPositionX();
    frames(30);
    switch (GetParam().how) {
    case Leave::Back:
        key(pond::KeyCode::Back);
        break;
    case Leave::Close:
        dialog->close(ui::PauseDialog::Result::Close);
        break;
    case Leave::Restart:
        dialog->close(ui::PauseDialog::Result::Restart);
        break;
    case Leave::Exit:
        dialog->close(ui::PauseDialog::Result::Exit);
        break;
    }
    // Time for the resumed frog to move or for the next scene to take over; the running scene is
    // read only after it.
    frames(30);
    pond::Scene* now = pond::Director::getInstance().getRunningScene();
    switch (GetParam().how) {
    case Leave::Back:
    case Leave::Close:
        EXPECT_TRUE(running());
        EXPECT_FALSE(run->isPaused());
        EXPECT_EQ(pauseDialog(), nullptr);
        EXPECT_GT(frog->getPositionX(), x);
        break;
    case Leave::Restart:
        EXPECT_FALSE(running());
        EXPECT_NE(now->getComponent<LumbrackController>(), nullptr);
        break;
    case Leave::Exit:
        EXPECT_FALSE(running());
        EXPECT_NE(now->getComponent<scenes::MainMenuController>(), nullptr);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, RunPauseTest,
                         testing::Values(LeaveCase{"Back again resumes", Leave::Back},
                                         LeaveCase{"close resumes", Leave::Close},
                                         LeaveCase{"restart starts a new run", Leave::Restart},
                                         LeaveCase{"exit goes to the main menu", Leave::Exit}),
    casenames::ByMember(&LeaveCase::what));

TEST_F(RunControllerTest, GoingToTheBackgroundPausesARunningRunOnly) {
    pond::Director::getInstance().getEventDispatcher().dispatchCustomEvent("system_pause");
    EXPECT_FALSE(run->isPaused()); // not started yet
    tapAndRun();
    pond::Director::getInstance().getEventDispatcher().dispatchCustomEvent("system_pause");
    EXPECT_TRUE(run->isPaused());
}

TEST_F(RunControllerTest, ACrateStopsTheFrogForAMomentAndPutsItBackAbove) {
    tapAndRun();
    // The hit is reported by hand, so the test needs no crate on the course.
    run->onCrateHit();
    EXPECT_FALSE(run->isMoving());
    EXPECT_TRUE(run->isInputBlocked());
    tapScreen(); // ignored while blocked
    EXPECT_FALSE(run->isMoving());
    const pond::Vec2 at = frog->getPosition();
    frames(89); // 0.75 s: still held
    EXPECT_TRUE(run->isInputBlocked());
    // The hold lasts 90 frames, so 89 fall just short and 91 just past it. The height below is
    // allowed a point of error, as the frog may already have begun to drop.
    frames(2);
    EXPECT_FALSE(run->isInputBlocked());
    EXPECT_NEAR(frog->getPositionY(), at.y + 200.f, 1.f);
    EXPECT_TRUE(frog->isRespawning());
}

// A larger scale shows less of the world, hence the division: on a screen 1136 wide drawn at scale
// 0.5, a quarter is 284 on the screen and 568 in the world. The interface moves with the camera,
// which keeps it in place on the screen.
TEST_F(RunControllerTest, TheCameraKeepsTheFrogAQuarterScreenLeftOfCentre) {
    tapAndRun();
    frames(90);
    // A quarter of the screen, in the world's units at the scale it is drawn at.
    const float quarter = run->getScene()->getContentSize().width * 0.25f / run->getWorldScale();
    EXPECT_NEAR(run->getCameraX(), frog->getPositionX() + quarter, 5.f);
    EXPECT_FLOAT_EQ(run->getInterface()->getPositionX(), run->getCameraX());
}

TEST_F(RunControllerTest, TheCourseGrowsAheadOfTheFrogAndIsClearedBehindIt) {
    tapAndRun();
    // A piece far below and behind the frog: the sweeper reaches it whatever the heights.
    const pond::RefPtr<pond::Sprite> low =
        pond::Sprite::createWithSpriteFrameName("island_small_1.png");
    // `low` holds its own reference, so the sprite can still be asked for its parent after the
    // sweeper has removed it.
    run->course().addIsland(low.get(), {frog->getPositionX() - 2000.f, -900.f});
    frames(2);
    EXPECT_EQ(low->getParent(), nullptr);
    std::size_t most = 0;
    for (int second = 0; second < 15; ++second) {
        frames(120);
        // Once a second the frog is tapped on if it has fallen or stopped, or made to jump if it
        // is on the ground. In the air it is left alone, so the run keeps going for 15 seconds
        // without steering.
        if (frog->getPositionY() < 0.f || !run->isMoving())
            tapScreen();
        else if (frog->isOnTheGround())
            tapScreen();
        most = std::max(most, run->getGameLayer()->getChildrenCount());
        // The course must reach at least 1136 points past the frog at every check, also just after
        // a fall.
        EXPECT_GT(run->course().getEnd(), frog->getPositionX() + 1136.f);
    }
    EXPECT_LT(most, 150u); // only the nearby patterns stay
}

TEST_F(RunControllerTest, NothingOfARunOutlivesItsScene) {
    tapAndRun();
    // These references are taken while the scene still lives, so the objects outlast it and their
    // counts can be read. A count of one for the frog means that `kept` is its last holder; the
    // picture has one more because the frog itself holds it.
    const pond::RefPtr<game::Frog> kept = frog;
    const pond::RefPtr<pond::Node> picture = frog->getSprite();
    pond::Director::getInstance().replaceScene(pond::Scene::create());
    releaseRun();
    frames(2);
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "something still holds the frog";
    EXPECT_EQ(picture->getReferenceCount(), 2u); // the frog and this test
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
}

} // namespace
