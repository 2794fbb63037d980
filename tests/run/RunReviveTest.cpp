#include "RunFixture.h"

#include "game/Frog.h"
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
    frames(70);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(run->isPaused());
    EXPECT_FALSE(run->isRunOver());
    EXPECT_EQ(run->getRevives(), 1);
    EXPECT_NEAR(run->clock().get(), game::GameplayConfig::Get<float>("reviveTime"), 0.2f);
    EXPECT_EQ(results(), nullptr);
    runOutOfTime();
    EXPECT_EQ(offer(), nullptr);
    EXPECT_NE(results(), nullptr); // straight on to the results
}

TEST_F(RunReviveTest, ADeclinedOfferGoesToTheResults) {
    runOutOfTime();
    ASSERT_NE(offer(), nullptr);
    key(pond::KeyCode::Back);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_NE(results(), nullptr);
    EXPECT_EQ(run->getRevives(), 0);
}

} // namespace
