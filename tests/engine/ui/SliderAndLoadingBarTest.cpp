/*
 * Drives a slider by touch and by code, and a loading bar by code, and checks percents, events and
 * drawn areas. The slider's listener writes each reported percent into a list, so the tests can
 * tell a silent change from an announced one. Most loading bar checks read the scene's draw
 * commands instead of pixels, which shows both where a quad lies and which part of the image it
 * takes; the rotated frame is checked on screen.
 */
#include "engine/ui/UiFixture.h"
#include "testing/CaseNames.h"

#include <pond/ui/LoadingBar.h>
#include <pond/ui/Slider.h>

#include <vector>

namespace {

using testing::UiFixture;
using pond::ui::LoadingBar;
using pond::ui::Slider;
using Phase = pond::EventDispatcher::TouchPhase;

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        // The frames have to be in the cache before the slider asks for them by name.
        addFrame("track.png", 200, 10, testing::kGrey);
        addFrame("fill.png", 200, 10, testing::kGreen);
        slider_ = place(Slider::create("track.png", "red.png"), {568.f, 320.f});   // x 468..668
        // The track is 200 units wide, so one percent is 2 units and a touch at x means (x - 468)
        // / 2 percent.
        slider_->loadProgressBarTexture("fill.png");
        slider_->addEventListener([this](pond::Ref* sender, Slider::EventType type) {
            EXPECT_EQ(sender, slider_);
            EXPECT_EQ(type, Slider::EventType::OnPercentageChanged);
            // The percent is read back from the slider inside the event, so the list also proves
            // that the new value is set before listeners are told.
            heard_.push_back(slider_->getPercent());
        });
    }

    Slider* slider_ = nullptr;
    std::vector<float> heard_;
};

TEST_F(SliderTest, DraggingReportsEachChangeOfThePercent) {
    touch(Phase::Began, {468.f, 320.f});   // at 0 already: no change, no event
    // Each move adds 10 units, or 5 percent, ending at x 568 and 50 percent. The y of 322 is
    // slightly off the centre line and must not matter.
    for (int step = 1; step <= 10; ++step) touch(Phase::Moved, {468.f + 10.f * float(step), 322.f});
    touch(Phase::Moved, {568.f, 330.f});   // sideways off the track, same x: no change
    touch(Phase::Ended, {568.f, 330.f});
    EXPECT_NEAR(slider_->getPercent(), 50.f, 0.5f);
    // Ten moves give ten events: the press at 0, the move that changes y alone and the release add
    // none.
    ASSERT_EQ(heard_.size(), 10u);
    for (std::size_t i = 1; i < heard_.size(); ++i) EXPECT_GT(heard_[i], heard_[i - 1]);
}

TEST_F(SliderTest, TouchingTheTrackJumpsAndDraggingPastTheEndStopsAtFull) {
    // (618 - 468) / 2 = 75 percent. The thumb is still at 0, so the press on the bare track is
    // what moves it.
    touch(Phase::Began, {618.f, 320.f});
    EXPECT_NEAR(slider_->getPercent(), 75.f, 0.5f);
    touch(Phase::Moved, {900.f, 320.f});
    touch(Phase::Ended, {900.f, 320.f});
    EXPECT_FLOAT_EQ(slider_->getPercent(), 100.f);
    // One event for the jump to 75 and one for the stop at 100; the release at the same point is
    // not a change.
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(SliderTest, PercentFromCodeIsSilentAndMovesThumbAndProgress) {
    slider_->setPercent(25.f);
    EXPECT_TRUE(heard_.empty());
    drawFrame();
    // A quarter of the track is x 468 + 50 = 518. The thumb is 16 wide and covers 510 to 526,
    // which leaves the samples at 490 and 600 clear of it.
    EXPECT_EQ(pixel(518, 320), testing::kRed);     // the thumb at a quarter
    EXPECT_EQ(pixel(490, 318), testing::kGreen);   // progress left of it
    EXPECT_EQ(pixel(600, 318), testing::kGrey);    // bare track right of it
}

TEST_F(SliderTest, DisabledSliderIgnoresTouches) {
    slider_->setEnabled(false);
    tap({618.f, 320.f});
    EXPECT_FLOAT_EQ(slider_->getPercent(), 0.f);
    EXPECT_TRUE(heard_.empty());
}

struct BarCase {
    float percent;
    float drawnWidth;   // 0: nothing drawn
};

// Found by gtest through the argument's namespace, so it must stay beside BarCase; failures then
// print the case in words.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.percent << "% draws " << c.drawnWidth; }

class LoadingBarTest : public UiFixture, public testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, DrawsTheLeftPartOfItsImageUncut) {
    addFrame("bar.png", 100, 10, testing::kGreen);
    LoadingBar* bar = place(LoadingBar::create("bar.png"), {568.f, 320.f});   // x 518..618
    bar->setPercent(GetParam().percent);
    // The size stays that of the full image at each percent, so layout around the bar does not
    // shift as it fills.
    EXPECT_EQ(bar->getContentSize(), (pond::Size{100.f, 10.f}));
    const auto drawn = quads();
    // An empty bar must add no quad at all, not one of zero width. The case of -5 percent ends
    // here too, as it is clamped to 0.
    if (GetParam().drawnWidth == 0.f) {
        EXPECT_TRUE(drawn.empty());
        return;
    }
    ASSERT_EQ(drawn.size(), 1u);
    const pond::DrawCommand& q = drawn[0];
    const float width = GetParam().drawnWidth;
    EXPECT_TRUE(testing::Near(q.corners[0], {518.f, 315.f}));
    // At 30 percent the right side is 518 + 30 = 548 and the source is 30 wide as well. 150
    // percent is clamped and gives the full 100.
    EXPECT_TRUE(testing::Near(q.corners[3], {518.f + width, 325.f}));
    EXPECT_TRUE(testing::Near(q.source, pond::Rect(0.f, 0.f, width, 10.f)));   // cut, not squeezed
    EXPECT_TRUE(q.axisAligned);
}

INSTANTIATE_TEST_SUITE_P(Percents, LoadingBarTest, testing::Values(
    BarCase{30.f, 30.f}, BarCase{100.f, 100.f}, BarCase{0.f, 0.f}, BarCase{150.f, 100.f},
    BarCase{-5.f, 0.f}),
    [](const testing::TestParamInfo<BarCase>& info) {
        // gtest accepts only letters, digits and underscores in these names, so the number is
        // turned into text that fits, -5 included.
        return casenames::Number(info.param.percent) + "_percent";
    });

using LoadingBarPixelTest = UiFixture;

TEST_F(LoadingBarPixelTest, TurnedFrameIsCutAlongThePictureNotTheTexture) {
    // turned.png is 8 x 16 on screen, yellow over cyan, stored a quarter turn in the atlas.
    place(LoadingBar::create("turned.png", 50.f), {568.f, 320.f});   // x 564..572
    drawFrame();
    // Half of the width leaves x 564 to 568. Both colours at x 565 show that the full height is
    // kept, and the background at 570 shows that the right half is gone.
    EXPECT_EQ(pixel(565, 326), testing::kYellow);
    EXPECT_EQ(pixel(565, 313), testing::kCyan);
    EXPECT_EQ(pixel(570, 326), testing::kBackground);
}

} // namespace
