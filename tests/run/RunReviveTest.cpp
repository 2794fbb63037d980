/*
 * Tests the end of a run's time: the offer to revive, the countdown after it is accepted, and the
 * results when it is declined or already used. SetUp brings a run past its first tap, runOutOfTime
 * ends its clock, and the tests answer the ReviveDialog by key. They then look at the run's state,
 * the dialogs open in its scene and what the profile has kept.
 */
#include "RunFixture.h"

#include "game/Economy.h"
#include "game/Frog.h"
#include "game/Profile.h"
#include "supersonic/FakeMediationAgent.h"
#include "testing/DialogLookup.h"
#include "ui/ResultsDialog.h"
#include "ui/ReviveDialog.h"

#include <gtest/gtest.h>

namespace {

using scenes::LumbrackController;

// A run whose time is about to run out, with no video on offer.
class RunReviveTest : public testing::RunFixture {
protected:
    // The video is switched off before the run exists, so it never sees one on offer. The tap
    // comes only once the frog has landed, and 30 frames get the run under way.
    void SetUp() override {
        ads.videoAvailable = false;
        supersonic::MediationAgent::install(&ads);
        run = startRun();
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
        tap({300.f, 400.f});
        frames(30);
    }
    void TearDown() override {
        supersonic::MediationAgent::install(nullptr);
        RunFixture::TearDown();
    }
    void runOutOfTime() {
        // Not zero but less than one frame of 1/120 s (about 0.0083), so the run's own next update
        // takes the clock past its end.
        run->clock().set(0.001f);
        frames(1);
    }
    ui::ReviveDialog* offer() const {
        return testing::FindDialog<ui::ReviveDialog>(run->getScene());
    }
    ui::ResultsDialog* results() const {
        return testing::FindDialog<ui::ResultsDialog>(run->getScene());
    }

    supersonic::FakeMediationAgent ads;
    LumbrackController* run = nullptr;
};

TEST_F(RunReviveTest, ARevivedRunGoesOnWithTheReviveTimeAndEndsWithoutASecondOffer) {
    runOutOfTime();
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(run->isPaused());
    key(pond::KeyCode::Enter); // the free revive
    frames(300);
    EXPECT_TRUE(run->isPaused()) << "the run waits for the countdown";
    // After 300 frames (2.5 s) the run still waits; by 370 (about 3.1 s) it must be moving again,
    // so the countdown ends in between.
    frames(70);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(run->isPaused());
    EXPECT_FALSE(run->isRunOver());
    EXPECT_EQ(run->getRevives(), 1);
    // The slack covers the time already run since the countdown ended.
    EXPECT_NEAR(run->clock().get(), game::GameplayConfig::Get<float>("reviveTime"), 0.2f);
    EXPECT_EQ(results(), nullptr);
    runOutOfTime();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_NE(results(), nullptr); // straight on to the results
}

// Everything the run earned is kept when its time is up, before the offer is answered: a
// player who quits on the offer loses nothing, and the results show what was kept.
TEST_F(RunReviveTest, WhatTheRunEarnedIsKeptWhenItsTimeIsUpBeforeTheOfferIsAnswered) {
    const game::Profile& profile = game::Profile::instance();
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    // Five seconds of running, so that there is a score to keep.
    frames(600);
    run->score().collectCoin();
    runOutOfTime();
    ASSERT_NE(offer(), nullptr);
    // The profile started empty, so this run's score is the best one, and the experience gained
    // must equal it.
    const int score = profile.getValue<int>(game::Profile::BestScoreKey, 0);
    EXPECT_GT(score, 0);
    EXPECT_EQ(profile.getValue<int>(game::Profile::ExperienceKey, 0), score);
    EXPECT_EQ(profile.getValue<int>(game::Profile::FrogbucksKey, 0),
              balance + game::Economy::CoinsWorth(run->score().getCoinsCollected()));
    key(pond::KeyCode::Back);
    ASSERT_NE(results(), nullptr);
    // Ten seconds, for the results to play through before the experience is compared again.
    frames(1200);
    EXPECT_EQ(profile.getValue<int>(game::Profile::ExperienceKey, 0), score)
        << "the results add nothing of their own";
    EXPECT_EQ(labelText("experience"), std::to_string(score) + " / 1500");
}

TEST_F(RunReviveTest, ADeclinedOfferGoesToTheResults) {
    runOutOfTime();
    ASSERT_NE(offer(), nullptr);
    key(pond::KeyCode::Back);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_NE(results(), nullptr);
    // Only an accepted offer counts as a revive.
    EXPECT_EQ(run->getRevives(), 0);
}

} // namespace
