/*
 * Moves a scroll view's content by code, by timed scrolling and by dragging, then checks where the
 * content ends up, what is drawn and which touches get through. The tests share one view built in
 * the fixture's constructor, and most measure the container's bottom edge in world units. That
 * edge runs from -200 with the top showing to 100 with the bottom showing, a way of 300. Timed
 * scrolls move only as the test advances frames.
 */
#include "engine/ui/UiFixture.h"
#include "testing/CaseNames.h"

#include <pond/scene/Scene.h>
#include <pond/ui/Button.h>
#include <pond/ui/ScrollView.h>

namespace {

using testing::UiFixture;
using pond::ui::ScrollView;
using Phase = pond::EventDispatcher::TouchPhase;

// A 200 x 100 view at (100, 100) onto a 200 x 400 column: it starts showing the top, with the
// container's bottom 300 below the view's.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        view_ = ScrollView::create();
        // With the anchor in the lower left corner, the position given to place is that corner, so
        // the box covers x 100 to 300 and y 100 to 200.
        view_->setAnchorPoint({0.f, 0.f});
        view_->setContentSize({200.f, 100.f});
        view_->setInnerContainerSize({200.f, 400.f});
        place(view_, {100.f, 100.f});
    }

    // World units include the view's own offset: a container position of -300 inside the view
    // reads as 100 - 300 = -200 here.
    float innerBottomInWorld() const {
        return view_->getInnerContainer()->convertToWorldSpace({0.f, 0.f}).y;
    }

    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTop) { EXPECT_FLOAT_EQ(innerBottomInWorld(), -200.f); }

struct ScrollCase {
    bool attenuated;
    float halfWayLow, halfWayHigh;   // bottom edge in world units after half the time
};

class ScrollToBottomTest : public ScrollViewTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollToBottomTest, EndsWithTheBottomEdgesTogether) {
    view_->scrollToBottom(1.f, GetParam().attenuated);
    // Thirty frames are half of the one second scroll. At a steady speed the edge has gone 150 of
    // its 300 units and stands near -50, inside the band of -55 to -45.
    advanceFrames(30, 1.f / 60.f);
    EXPECT_TRUE(view_->isAutoScrolling());
    EXPECT_GT(innerBottomInWorld(), GetParam().halfWayLow);
    EXPECT_LT(innerBottomInWorld(), GetParam().halfWayHigh);
    // Makes 61 frames in all, one more than the second needs, so that rounding in the summed frame
    // times cannot leave the scroll just short of its end.
    advanceFrames(31, 1.f / 60.f);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerBottomInWorld(), 100.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScrollToBottomTest, testing::Values(
    ScrollCase{false, -55.f, -45.f},    // steady: half the way
    ScrollCase{true, -45.f, 100.f}),
    [](const testing::TestParamInfo<ScrollCase>& info) {
        return std::string(info.param.attenuated ? "slowing_down" : "steady");
    });   // slowing down: more than half the way

TEST_F(ScrollViewTest, ScrollToTopComesBack) {
    view_->jumpToBottom();
    view_->scrollToTop(0.5f, true);
    // Forty frames are about 0.67 seconds, enough for the half second scroll to finish.
    advanceFrames(40, 1.f / 60.f);
    EXPECT_FLOAT_EQ(innerBottomInWorld(), -200.f);
}

TEST_F(ScrollViewTest, DraggingScrollsAlongItsAxisWithinTheEdges) {
    touch(Phase::Began, {150.f, 150.f});
    touch(Phase::Moved, {190.f, 200.f});   // up 50 and sideways 40
    // The position starts at -300 and follows the finger up by 50; the 40 units sideways are
    // dropped. The later moves go far past both ends and must stop at 0 and at -300.
    EXPECT_TRUE(testing::Near(view_->getInnerContainerPosition(), {0.f, -250.f}));
    touch(Phase::Moved, {190.f, 2000.f});
    EXPECT_TRUE(testing::Near(view_->getInnerContainerPosition(), {0.f, 0.f}));
    touch(Phase::Moved, {190.f, -2000.f});
    EXPECT_TRUE(testing::Near(view_->getInnerContainerPosition(), {0.f, -300.f}));
    touch(Phase::Ended, {190.f, -2000.f});
}

TEST_F(ScrollViewTest, TouchStopsAnAutomaticScroll) {
    view_->scrollToBottom(1.f, false);
    advanceFrames(10, 1.f / 60.f);
    touch(Phase::Began, {150.f, 150.f});
    const float stoppedAt = innerBottomInWorld();
    // The touch is still held. After 10 of 60 frames the scroll had 50 left, so these 60 would
    // have carried it to the end if the press had not stopped it.
    advanceFrames(60, 1.f / 60.f);
    EXPECT_FLOAT_EQ(innerBottomInWorld(), stoppedAt);
}

TEST_F(ScrollViewTest, DrawsNothingOutsideItsBox) {
    view_->setScrollBarEnabled(false);
    auto* block = pond::LayerColor::create(testing::kRed, 600.f, 600.f);
    // The container's corner lies at (100, -200) in the world, so the block covers x -100 to 500
    // and y -300 to 300. It overlaps the view on all four sides, and clipping alone can keep the
    // strips below empty.
    block->setPosition({-200.f, -100.f});
    view_->getInnerContainer()->addChild(block);
    drawFrame();
    EXPECT_EQ(pixel(150, 150), testing::kRed);
    EXPECT_EQ(pixel(100, 100), testing::kRed);
    EXPECT_EQ(pixel(299, 199), testing::kRed);
    EXPECT_FALSE(anyInk(80, 80, 100, 220));    // left
    EXPECT_FALSE(anyInk(300, 80, 320, 220));   // right
    EXPECT_FALSE(anyInk(100, 200, 300, 220));  // above
    EXPECT_FALSE(anyInk(100, 80, 300, 100));   // below
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheBoxTakeNoTouches) {
    // A button near the container's bottom, hidden below the view while the top shows.
    auto* button = pond::ui::Button::create("red.png");
    button->setPosition({100.f, 50.f});
    view_->getInnerContainer()->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&clicks](pond::Ref*) { ++clicks; });
    // The button's centre is at -200 + 50 = -150 in the world, so this tap hits its place exactly
    // and only the view's box can reject it. After the jump the same button is at 100 + 50 = 150,
    // within the box.
    tap({200.f, -150.f});
    EXPECT_EQ(clicks, 0);
    view_->jumpToBottom();
    tap({200.f, 150.f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ScrollBarFollowsTheContent) {
    view_->setScrollBarEnabled(true);
    view_->setScrollBarColor({0, 255, 0});
    drawFrame();
    // Both samples are taken before the jump because the next frame replaces these pixels.
    // Comparing with the background keeps the test independent of the exact shade in which the bar
    // is blended.
    const bool barAtTopFirst = pixel(295, 190) != testing::kBackground;
    const bool barAtBottomFirst = pixel(295, 105) != testing::kBackground;
    view_->jumpToBottom();
    drawFrame();
    EXPECT_TRUE(barAtTopFirst);
    EXPECT_FALSE(barAtBottomFirst);
    EXPECT_NE(pixel(295, 105), testing::kBackground);
    EXPECT_EQ(pixel(295, 190), testing::kBackground);
}

} // namespace
