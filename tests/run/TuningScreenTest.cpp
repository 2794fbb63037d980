/*
 * Checks the tuning screen from its arithmetic up: the conversion between values and slider
 * percents, the sliders' link to the GameplayConfig statics, opening and closing over a run, and
 * the layout on different window shapes. The statics and the developer mode outlive a test, so the
 * fixtures that change them put them back when they finish.
 */
#include "RunFixture.h"

#include "app/GameEntry.h"
#include "game/Frog.h"
#include "scenes/GameplaySettingsController.h"
#include "testing/CaseNames.h"
#include "testing/ScreenShapes.h"
#include "ui/Button.h"

#include <pond/ui/Slider.h>

#include <fmt/printf.h>
#include <gtest/gtest.h>

namespace {

using game::GameplayConfig;
using scenes::GameplaySettingsController;

struct PercentCase {
    const char* what;
    float value, minimum, maximum;
    int percent;
};

class PercentTest : public testing::TestWithParam<PercentCase> {};

// The percent is the value's distance from the minimum over the width of the range, cut to a whole
// number and held within 0 to 100. For 1 in 0.01 to 2 that is 0.99 / 1.99, or 49.7, which gives 49
// where rounding would give 50.
TEST_P(PercentTest, IsTheTruncatedShareOfTheRangeWithinIt) {
    const PercentCase& c = GetParam();
    EXPECT_EQ(GameplaySettingsController::getPercentValue(c.value, c.minimum, c.maximum),
              c.percent);
}

// The last case has equal ends, where the division would be by zero; the expected answer is 0.
INSTANTIATE_TEST_SUITE_P(Values, PercentTest,
                         testing::Values(PercentCase{"base speed 1 of 0.01 to 2 truncates", 1.f,
                                                     0.01f, 2.f, 49},
                                         PercentCase{"gravity 2.5 of 0 to 10", 2.5f, 0.f, 10.f, 25},
                                         PercentCase{"the minimum", 0.2f, 0.2f, 2.5f, 0},
                                         PercentCase{"the maximum", 2.5f, 0.2f, 2.5f, 100},
                                         PercentCase{"below the range", -3.f, 0.f, 10.f, 0},
                                         PercentCase{"above the range", 40.f, 0.f, 10.f, 100},
                                         PercentCase{"a range of no width", 1.f, 1.f, 1.f, 0}),
                         casenames::ByMember(&PercentCase::what));

// The way back is the minimum plus the percent's share of the width, here 0.0001 + 0.00495 =
// 0.00505. Because the other direction truncates, a round trip can lose a little: 1 in 0.01 to 2
// becomes 49 percent, which comes back as 0.9851.
TEST(ValueFromPercentTest, HalfWayIsTheMidpointOfTheRange) {
    EXPECT_FLOAT_EQ(GameplaySettingsController::getValueFromPercent(50.f, 0.0001f, 0.01f),
                    0.0001f + 0.5f * 0.0099f);
    EXPECT_FLOAT_EQ(GameplaySettingsController::getValueFromPercent(0.f, 0.2f, 2.5f), 0.2f);
    EXPECT_FLOAT_EQ(GameplaySettingsController::getValueFromPercent(100.f, 0.2f, 2.5f), 2.5f);
}

// The screen from the game's document, on the test scene; the file's tuning is loaded again
// afterwards, as the next start of the game would.
class TuningScreenTest : public testing::RunFixture {
protected:
    ~TuningScreenTest() override { GameplayConfig::getInstance().load(); }

    GameplaySettingsController* open() {
        GameplaySettingsController* screen = GameplaySettingsController::create();
        if (screen == nullptr) return nullptr;
        // Holding the owner node in root keeps it alive for the lookups by name that slider and
        // label make later.
        root = screen->getOwner();
        scene()->addChild(root.get());
        advance(0.f);
        return screen;
    }
    pond::ui::Slider* slider(const char* name) const {
        return treeutils::Node::Find<pond::ui::Slider>(root.get(), name);
    }
    std::string label(const char* name) const {
        // Searches below the slider without a name, as the text is a label inside the slider
        // itself.
        return treeutils::Node::Find<pond::Label>(slider(name))->getString();
    }
    // A touch on the slider's track at `share` of its width.
    void touchTrack(const char* name, float share) {
        pond::ui::Slider* bar = slider(name);
        const pond::Size size = bar->getContentSize();
        tap(bar->convertToWorldSpace({size.width * share, size.height * 0.5f}));
    }

    pond::RefPtr<pond::Node> root;
};

TEST_F(TuningScreenTest, SlidersShowTheStaticsAndGravityAsItsMagnitude) {
    // The statics are set before the screen opens, since it takes its starting positions from
    // them. Gravity of -2.5 is shown as 2.5, a quarter of 0 to 10.
    GameplayConfig::Gravity = -2.5f;
    GameplayConfig::BaseSpeed = 1.f;
    GameplayConfig::Acceleration = 40.f; // outside 0.1 to 10
    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(slider("gravity")->getPercent(), 25.f);
    EXPECT_EQ(label("gravity"), "Gravity: 2.500000");
    EXPECT_FLOAT_EQ(slider("baseSpeed")->getPercent(), 49.f);
    EXPECT_EQ(label("baseSpeed"), "Base Speed: 1.000000");
    // The bar stops at its end, but the text still shows 40: opening the screen does not pull an
    // outlying value into range.
    EXPECT_FLOAT_EQ(slider("acceleration")->getPercent(), 100.f);
    EXPECT_EQ(label("acceleration"), "Acceleration: 40.000000");
}

TEST_F(TuningScreenTest, MovingASliderWritesItsStaticInRangeAtOnce) {
    GameplayConfig::Acceleration = 40.f;
    GameplayConfig::Gravity = -2.5f;
    ASSERT_NE(open(), nullptr);
    touchTrack("difficultyAcceleration", 0.5f);
    const float percent = slider("difficultyAcceleration")->getPercent();
    // The touch only has to land near the middle. The static is then compared with the percent the
    // slider really reports, so the touch's inaccuracy does not matter.
    EXPECT_NEAR(percent, 50.f, 5.f);
    EXPECT_FLOAT_EQ(GameplayConfig::DifficultyAcceleration,
                    GameplaySettingsController::getValueFromPercent(percent, 0.0001f, 0.01f));
    touchTrack("acceleration", 0.25f);
    // The static began at 40, so being within 0.1 to 10 shows that the move replaced it.
    EXPECT_GE(GameplayConfig::Acceleration, 0.1f);
    EXPECT_LE(GameplayConfig::Acceleration, 10.f);
    touchTrack("gravity", 0.75f);
    EXPECT_LT(GameplayConfig::Gravity, -5.f); // stored negated
    EXPECT_EQ(label("gravity"), fmt::sprintf("Gravity: %f", -GameplayConfig::Gravity));
}

// A run on its way, and the developer's tuning key.
class RunTuningTest : public testing::RunFixture {
protected:
    void SetUp() override {
        app::SetDeveloperMode(true);
        run = startRun();
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
        tap({300.f, 400.f});
        frames(12);
    }
    void TearDown() override {
        app::SetDeveloperMode(false);
        GameplayConfig::getInstance().load();
        RunFixture::TearDown();
    }
    pond::Node* screen() const {
        // Found by its component rather than by a node name; null means that no tuning screen is
        // open.
        return treeutils::Node::FindIf(run->getInterface(), [](pond::Node* node) {
            return node->getComponent<GameplaySettingsController>() != nullptr;
        });
    }

    scenes::LumbrackController* run = nullptr;
};

TEST_F(RunTuningTest, TheKeyPausesTheRunUnderTheScreenAndOkResumesIt) {
    app::OpenTuningScreen();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(run->isPaused());
    app::OpenTuningScreen(); // a second press brings no second screen
    frames(12);
    auto* ok = treeutils::Node::Find<ui::Button>(screen(), "ok");
    // One press of ok has to leave no screen at all. Had the second call opened another, screen()
    // would still find it.
    ok->touchEnded(ok);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(run->isPaused());
}

TEST_F(RunTuningTest, NothingOpensWithoutDeveloperModeOrOverAPausedRun) {
    // Each half leaves a single reason to refuse: first the mode is off while the run is going,
    // then the mode is on but the run is paused.
    app::SetDeveloperMode(false);
    app::OpenTuningScreen();
    EXPECT_EQ(screen(), nullptr);
    app::SetDeveloperMode(true);
    key(pond::KeyCode::P); // the pause dialog
    app::OpenTuningScreen();
    EXPECT_EQ(screen(), nullptr);
}

// The screen opened over a run on each shape of window: the run's interface is drawn smaller
// on windows wider than 16:9, and the screen with it.
class TuningScreenShapeTest : public testing::RunFixture,
                              public testing::WithParamInterface<testing::ScreenShape> {
protected:
    void SetUp() override {
        // The window's size is set before the run is made, so that its interface is built for that
        // shape.
        director().setFrameSize(GetParam().frame);
        app::SetDeveloperMode(true);
        run = startRun();
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(framesUntil([this] { return run->getFrog()->isOnTheGround(); }));
        tap({300.f, 300.f});
        frames(12);
        app::OpenTuningScreen();
        frames(2);
    }
    void TearDown() override {
        app::SetDeveloperMode(false);
        GameplayConfig::getInstance().load();
        RunFixture::TearDown();
    }

    scenes::LumbrackController* run = nullptr;
};

TEST_P(TuningScreenShapeTest, CoversTheWindowWithEverySliderAndItsTextOnThePanel) {
    pond::Node* screen = treeutils::Node::FindIf(run->getInterface(), [](pond::Node* node) {
        return node->getComponent<GameplaySettingsController>() != nullptr;
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(testing::Near(worldRect(screen), visibleRect(), 1.f)) << "the screen's box";
    auto* panel = treeutils::Node::Find<pond::Node>(screen, "panel");
    ASSERT_NE(panel, nullptr);
    const pond::Rect board = worldRect(panel);
    EXPECT_TRUE(testing::Inside(board, visibleRect())) << "the panel";
    // The count keeps the test from passing on an empty panel, where no part would be checked:
    // seven sliders, seven labels and one button make 15.
    int parts = 0;
    treeutils::Node::Traverse(panel, [&](pond::Node* node) {
        if (node == panel || !node->isVisible()) return;
        ++parts;
        EXPECT_TRUE(testing::Inside(worldRect(node), board, 1.f)) << node->getName();
    });
    EXPECT_GE(parts, 15) << "seven sliders with their labels and the button";
}

INSTANTIATE_TEST_SUITE_P(Windows, TuningScreenShapeTest, testing::ValuesIn(testing::kScreenShapes),
                         casenames::ByMember(&testing::ScreenShape::name));

} // namespace
