#include "RunFixture.h"

#include "game/Frog.h"
#include "ui/Button.h"
#include "ui/Tutorial.h"

#include <gtest/gtest.h>

namespace {

// A player's first run: the store has not seen the tutorial.
class TutorialRunTest : public testing::RunFixture {
protected:
    TutorialRunTest() { pond::SettingsStore::getInstance().deleteValueForKey("tutorial"); }

    pond::Node* tutorial() const {
        return treeutils::Node::FindIf(run->getInterface(), [](pond::Node* node) {
            return node->getComponent<ui::Tutorial>() != nullptr;
        });
    }
    // Visibility alone would pass while the panel is still growing, so the scale must have reached
    // 1; call this only after enough frames for that.
    bool perkPanelShown() const {
        const pond::Node* panel = treeutils::Node::Find(run->getInterface(), "perks");
        EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
        return panel->isVisible();
    }
    // The frog, held in the air while the tutorial is on, lands and the first tap starts it.
    void startRunning() {
        ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
        tap({300.f, 400.f});
        EXPECT_TRUE(run->isStarted());
    }
    static bool seen() {
        return pond::SettingsStore::getInstance().getBoolForKey("tutorial", false);
    }
    // The 36 frames let the page turn play out before the next tap is sent.
    void turnPage() {
        tap({300.f, 400.f});
        frames(36);
    }

    scenes::LumbrackController* run = nullptr;
};

// The tutorial holds the frog in the air; a tap straight after its last page, while the frog
// still drops onto the starting ground, is not lost: the frog sets off as it lands. The prompt
// to run shows from the tutorial's end until then.
TEST_F(TutorialRunTest, TheFirstTapAfterTheTutorialStartsTheRunEvenWhileTheFrogDrops) {
    run = startRun();
    ASSERT_NE(run, nullptr);
    frames(36);
    const pond::Node* prompt = treeutils::Node::Find(run->getInterface(), "tap_to_run");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->isVisible()) << "the tutorial's pages say it all";
    turnPage();
    turnPage();
    ASSERT_EQ(tutorial(), nullptr);
    EXPECT_TRUE(prompt->isVisible());
    ASSERT_FALSE(run->getFrog()->isOnTheGround()) << "the frog has already landed";
    tap({300.f, 400.f});
    EXPECT_FALSE(prompt->isVisible());
    // Before it lands, the perk offer has gone: a hard press takes nothing.
    auto* magnet = treeutils::Node::Find<ui::Button>(run->getInterface(), "perk_magnet");
    ASSERT_NE(magnet, nullptr);
    magnet->forcedClicked(magnet);
    ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
    frames(1);
    EXPECT_EQ(run->perks().getTaken(), 0);
    EXPECT_TRUE(run->isStarted());
    EXPECT_TRUE(run->isMoving());
}

TEST_F(TutorialRunTest, TheFirstRunWaitsBehindTheTutorialAndStartsWhenItEnds) {
    run = startRun();
    ASSERT_NE(run, nullptr);
    frames(36);
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_TRUE(seen());
    EXPECT_TRUE(run->isPaused());
    EXPECT_FALSE(treeutils::Node::Find(run->getInterface(), "perks")->isVisible());

    turnPage();
    EXPECT_FALSE(run->isStarted()); // the turn is the tutorial's, not a start
    turnPage();
    frames(30); // the perk panel grows back in
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(run->isPaused());
    EXPECT_TRUE(perkPanelShown());
    startRunning();
}

TEST_F(TutorialRunTest, ALaterRunStartsWithoutIt) {
    // Undoes the constructor's clearing, and has to come before startRun() to count for this run.
    pond::SettingsStore::getInstance().setBoolForKey("tutorial", true);
    run = startRun();
    ASSERT_NE(run, nullptr);
    frames(36);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(run->isPaused());
    EXPECT_TRUE(perkPanelShown());
}

TEST_F(TutorialRunTest, ATutorialThatCannotBeBuiltIsNotMarkedSeenAndTheRunGoesOn) {
    useFile(ui::Tutorial::kDocument, "{ not a document");
    run = startRun();
    ASSERT_NE(run, nullptr);
    frames(36);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_FALSE(seen());
    EXPECT_FALSE(run->isPaused());
    startRunning();
}

} // namespace
