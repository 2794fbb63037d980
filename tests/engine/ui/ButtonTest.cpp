/*
 * Sends scripted touches to buttons placed in a scene and checks what they report, what area they
 * occupy and which image they draw. The fixture supplies the scene, the touch and tap helpers and
 * the pixel reads, while a journal hooked to a button turns its callbacks into a short string that
 * can be compared at once. The order is place, configure, listen, then touch, because a journal
 * holds just what happens after it starts listening. Tables of cases cover gestures, sizes and
 * looks; single tests cover overlap, visibility and removal during a click.
 */
#include "engine/ui/UiFixture.h"
#include "testing/CaseNames.h"

#include <pond/ui/Button.h>

#include <string>
#include <vector>

namespace {

using testing::UiFixture;
using pond::ui::Button;
using pond::ui::Widget;
using Phase = pond::EventDispatcher::TouchPhase;

// A 16 x 16 image centred here covers x 560 to 576 and y 312 to 328. The points below are chosen
// against that box: the inside one is 4 units off the centre each way, the outside one 24 units
// past the right side.
constexpr pond::Vec2 kCentre{568.f, 320.f};    // the button's centre; red.png is 16 x 16
constexpr pond::Vec2 kInside{572.f, 316.f};
constexpr pond::Vec2 kEdge{576.f, 328.f};      // the top-right corner belongs to the box
constexpr pond::Vec2 kOutside{600.f, 320.f};

// What a widget reports, one letter each: B began, M moved while highlighted, m moved while
// not, E ended, X cancelled, K the click.
struct Journal {
    std::string text;

    // Both callbacks append to the same string, so the text also records their order: "BEK" means
    // the click came after the end of the touch. They keep a pointer to this journal, which
    // therefore has to stay in place for as long as touches are sent.
    void listenTo(Widget* widget) {
        widget->addTouchEventListener([this, widget](pond::Ref* sender, Widget::TouchEventType type) {
            EXPECT_EQ(sender, widget);
            switch (type) {
            case Widget::TouchEventType::Began: text += 'B'; break;
            // The highlight is read during the callback, so the letter shows the state the button
            // had already taken on for this move, not the one before it.
            case Widget::TouchEventType::Moved: text += widget->isHighlighted() ? 'M' : 'm'; break;
            case Widget::TouchEventType::Ended: text += 'E'; break;
            case Widget::TouchEventType::Canceled: text += 'X'; break;
            }
        });
        widget->addClickEventListener([this](pond::Ref*) { text += 'K'; });
    }
};

struct Step {
    Phase phase;
    pond::Vec2 at;
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    bool enabled;
    // The full expected journal; an empty string means that the button must not report anything,
    // not even the beginning of a touch.
    const char* reported;
};

class ButtonGestureTest : public UiFixture, public testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, ReportsThePressAndClicksOnlyOnReleaseInside) {
    const GestureCase& c = GetParam();
    Button* button = place(Button::create("red.png", "blue.png"), kCentre);
    button->setEnabled(c.enabled);
    Journal journal;
    journal.listenTo(button);
    // The steps form one gesture, so each builds on the press before it. In OutAndBackIn the move
    // to x 600 gives m, the return to x 572 gives M, and the release there still counts as a
    // click.
    for (const Step& step : c.steps) touch(step.phase, step.at);
    EXPECT_EQ(journal.text, c.reported);
    // Holds for every case: however the gesture finishes, the button must not stay drawn as
    // pressed.
    EXPECT_FALSE(button->isHighlighted());
}

// Leaving the box does not end the gesture, but a release out there arrives as a cancel, without E
// or K. A touch that began outside is never picked up later, even when it is released on the
// centre.
INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGestureTest, testing::Values(
    GestureCase{"ReleaseInside", {{Phase::Began, kCentre}, {Phase::Ended, kInside}}, true, "BEK"},
    GestureCase{"ReleaseOnTheEdge", {{Phase::Began, kEdge}, {Phase::Ended, kEdge}}, true, "BEK"},
    GestureCase{"ReleaseOutside",
                {{Phase::Began, kCentre}, {Phase::Moved, kOutside}, {Phase::Ended, kOutside}}, true, "BmX"},
    GestureCase{"OutAndBackIn",
                {{Phase::Began, kCentre}, {Phase::Moved, kOutside}, {Phase::Moved, kInside},
                 {Phase::Ended, kInside}}, true, "BmMEK"},
    GestureCase{"CancelledBySystem", {{Phase::Began, kCentre}, {Phase::Cancelled, kCentre}}, true, "BX"},
    GestureCase{"BeganOutside", {{Phase::Began, kOutside}, {Phase::Ended, kCentre}}, true, ""},
    GestureCase{"Disabled", {{Phase::Began, kCentre}, {Phase::Ended, kCentre}}, false, ""}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

using ButtonTest = UiFixture;

TEST_F(ButtonTest, TopMostOfOverlappingButtonsTakesTheTouchAlone) {
    // The upper button joins first: drawing order, not insertion, decides.
    Button* upper = Button::create("red.png");
    // The upper box spans x 560 to 576 and the lower one, shifted by 4, x 564 to 580. The tap at x
    // 572 is inside both, so position alone cannot settle who gets it.
    upper->setPosition(kCentre);
    scene()->addChild(upper, 2);
    Button* lower = Button::create("blue.png");
    lower->setPosition(kCentre + pond::Vec2{4.f, 0.f});
    scene()->addChild(lower, 1);
    Journal upperLog, lowerLog;
    upperLog.listenTo(upper);
    lowerLog.listenTo(lower);
    tap(kInside);
    EXPECT_EQ(upperLog.text, "BEK");
    EXPECT_EQ(lowerLog.text, "");
}

TEST_F(ButtonTest, HiddenAncestorOrDisabledTouchTakesNoTouches) {
    pond::Node* parent = addNode();
    Button* hidden = place(Button::create("red.png"), kCentre, parent);
    Button* untouchable = place(Button::create("red.png"), kCentre + pond::Vec2{100.f, 0.f});
    untouchable->setTouchEnabled(false);
    Journal hiddenLog, untouchableLog;
    hiddenLog.listenTo(hidden);
    untouchableLog.listenTo(untouchable);
    // Only the parent is hidden; the button's own flag is untouched. The last tap, after the
    // parent is shown again, proves that the earlier silence came from the ancestor and not from a
    // misplaced button.
    parent->setVisible(false);
    tap(kCentre);
    tap(kCentre + pond::Vec2{100.f, 0.f});
    EXPECT_EQ(hiddenLog.text, "");
    EXPECT_EQ(untouchableLog.text, "");
    parent->setVisible(true);
    tap(kCentre);
    EXPECT_EQ(hiddenLog.text, "BEK");
}

TEST_F(ButtonTest, ClickMayRemoveTheButton) {
    Button* button = place(Button::create("red.png"), kCentre);
    int clicks = 0;
    // The button leaves the scene while its own click is still being delivered, so the dispatch
    // must survive that. The test does not use its pointer again after the first tap, as the
    // removal may have freed the object.
    button->addClickEventListener([&clicks](pond::Ref* sender) {
        ++clicks;
        static_cast<Button*>(sender)->removeFromParent();
    });
    tap(kCentre);
    advance(1.f / 60.f);
    // Lands where the button was; the count staying at 1 shows that it no longer receives touches.
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

struct SizeCase {
    bool scale9;
    bool hitsFarPoint;   // 40 units right of the centre
};

class ButtonSizeTest : public UiFixture, public testing::WithParamInterface<SizeCase> {};

TEST_P(ButtonSizeTest, OnlyNineSliceButtonsTakeTheSizeTheyAreGiven) {
    Button* button = place(Button::create("red.png"), kCentre);
    button->setScale9Enabled(GetParam().scale9);
    // A width of 100 reaches 50 units from the centre, so the tap at 40 hits. A plain button keeps
    // its 16 unit image, which reaches 8, and the same tap misses.
    button->setContentSize({100.f, 40.f});
    Journal journal;
    journal.listenTo(button);
    tap(kCentre + pond::Vec2{40.f, 0.f});
    EXPECT_EQ(!journal.text.empty(), GetParam().hitsFarPoint);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ButtonSizeTest,
                         testing::Values(SizeCase{true, true}, SizeCase{false, false}),
    [](const testing::TestParamInfo<SizeCase>& info) {
        return std::string(info.param.scale9 ? "nine_slice" : "plain_image");
    });

struct LookCase {
    const char* name;
    bool pressed;
    bool enabled;
    const char* disabledFrame;
    pond::Color4B shown;
};

class ButtonLookTest : public UiFixture, public testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLookTest, ShowsTheImageOfItsState) {
    const LookCase& c = GetParam();
    Button* button = place(Button::create("red.png", "blue.png", c.disabledFrame), kCentre);
    button->setEnabled(c.enabled);
    // The touch is left held, since a release would bring the normal image back before the frame
    // is drawn. It follows setEnabled so that a disabled button gets the press and has to ignore
    // it.
    if (c.pressed) touch(Phase::Began, kCentre);
    drawFrame();
    const pond::Color4B shown = pixel(568, 320);
    // A tolerance of 2 per channel absorbs rounding, which matters for the greyed case, where the
    // red channel is expected at 128.
    EXPECT_NEAR(shown.r, c.shown.r, 2);
    EXPECT_NEAR(shown.g, c.shown.g, 2);
    EXPECT_NEAR(shown.b, c.shown.b, 2);
}

INSTANTIATE_TEST_SUITE_P(Looks, ButtonLookTest, testing::Values(
    LookCase{"Normal", false, true, "", testing::kRed},
    LookCase{"Pressed", true, true, "", testing::kBlue},
    LookCase{"DisabledImage", false, false, "grey.png", testing::kGrey},
    LookCase{"GreyedWithoutDisabledImage", false, false, "", pond::Color4B{128, 0, 0, 255}},
    LookCase{"DisabledIgnoresPress", true, false, "grey.png", testing::kGrey}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

} // namespace
