/*
 * Feeds hand-made SDL events to the shell's input and checks what a listening scene hears of them.
 * Events go through SdlInput, which turns window pixels into design units and puts its results in
 * an InputQueue; the scene hears nothing until the queue is delivered. So the tests that look at
 * touches or keys handle events first, deliver once and then read the lists the fixture filled,
 * while the focus tests count what is still queued. Long presses also need a call to `held`, which
 * is given the time and so needs no real waiting.
 */
#include "InputQueue.h"
#include "ListeningSceneFixture.h"
#include "SdlInput.h"
#include "testing/CaseNames.h"

#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/EventDispatcher.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds a copy of what a touch said at the moment of the callback, so a later move or camera
// change can't alter an earlier entry.
struct Heard {
    std::string what;
    pond::Vec2 view{};
    pond::Vec2 world{};
    float force = 0.f;
    float maxForce = 0.f;
};

// The window shell's path for input: SDL events, through the letterbox, into the queue, and
// out to the game at the start of the next frame.
class InputMappingTest : public testing::ListeningSceneFixture {
protected:
    void heardTouch(const char* what, const pond::Touch* t) override {
        heard_.push_back({what, t->getLocationInView(), t->getLocation(), t->getCurrentForce(),
                          t->getMaxForce()});
    }
    void heardKey(pond::KeyCode k, bool pressed) override { keys_.emplace_back(k, pressed); }

    // SDL_Event is a union, so the coordinates must go into the member that belongs to the type.
    // Fields not set here stay zero, the device id and the timestamp among them; a test that needs
    // others sets them on the result.
    static SDL_Event mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // A nonzero `repeat` marks a key press as the keyboard's auto-repeat rather than a new stroke.
    static SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event focus(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }

    // Declared before `input_`, which is built with it: members are constructed in the order of
    // their declaration.
    shell::InputQueue queue_;
    shell::SdlInput input_{queue_, [](int x, int y) {
                               // No letterbox: window pixels are design units, y flipped.
                               return pond::Vec2{float(x), 640.f - float(y)};
                           }};
    std::vector<Heard> heard_;
    std::vector<std::pair<pond::KeyCode, bool>> keys_;
};

TEST_F(InputMappingTest, AClickWithinOneFrameIsADownAndAnUp) {
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600));
    input_.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 600));
    EXPECT_TRUE(heard_.empty()) << "nothing arrives before the next frame";
    queue_.deliver(nullptr);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0].what, "began");
    EXPECT_EQ(heard_[1].what, "ended");
    // Window y counts down from the top and view y up from the bottom: 640 - 600 = 40.
    EXPECT_TRUE(testing::Near(heard_[0].view, {100.f, 40.f}));
    EXPECT_EQ(heard_[0].maxForce, 0.f) << "a plain touch reports no force";
}

// Three entries are the whole story: the press, a move that carries the force, and the release.
// The left button's press and release while the right one is held add none.
TEST_F(InputMappingTest, RightButtonIsAHardPress) {
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50)); // one finger only
    input_.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50));
    input_.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
    queue_.deliver(nullptr);
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[1].what, "moved");
    EXPECT_TRUE(testing::Near(heard_[1].view, heard_[0].view)) << "the move is in place";
    EXPECT_EQ(heard_[1].force, 1.f);
    EXPECT_EQ(heard_[1].maxForce, 1.f);
    EXPECT_EQ(heard_[2].what, "ended");
}

TEST_F(InputMappingTest, TouchesLandInTheCameraWorld) {
    scene()->getDefaultCamera().setPosition({568.f + 1000.f, 320.f}); // scrolled right
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600));
    input_.handle(mouse(SDL_MOUSEMOTION, 0, 110, 600));
    queue_.deliver(nullptr);
    ASSERT_EQ(heard_.size(), 2u);
    // The view point (100, 40) lies 468 left of and 280 below the view's centre (568, 320). With
    // the camera at (1568, 320), that gives 1568 - 468 = 1100 and 320 - 280 = 40.
    EXPECT_TRUE(testing::Near(heard_[0].world, {1100.f, 40.f}));
    EXPECT_TRUE(testing::Near(heard_[1].world, {1110.f, 40.f}));
    // Zoomed out to half size: a view point is twice as far from what the camera looks at.
    heard_.clear();
    scene()->getDefaultCamera().setZoom(0.5f);
    input_.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 600));
    queue_.deliver(nullptr);
    ASSERT_EQ(heard_.size(), 1u);
    // View x 110 is 458 left of the centre; at half zoom both distances double, so the world point
    // is (652, -240).
    EXPECT_TRUE(testing::Near(heard_[0].world, {1568.f - 2.f * 458.f, 320.f - 2.f * 280.f}));
}

TEST_F(InputMappingTest, KeysAndButtonsBecomeGameKeysOncePerStroke) {
    input_.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input_.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1)); // auto-repeat
    input_.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input_.handle(key(SDL_KEYDOWN, SDLK_KP_ENTER));
    input_.handle(key(SDL_KEYDOWN, SDLK_q)); // not a game key
    SDL_Event start{};
    start.type = SDL_CONTROLLERBUTTONDOWN;
    start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input_.handle(start);
    // F11 is answered through the return value, for the window to act on, and leaves no entry
    // among the game's keys.
    EXPECT_EQ(input_.handle(key(SDL_KEYDOWN, SDLK_F11)),
              shell::SdlInput::WindowAction::ToggleFullscreen);
    queue_.deliver(nullptr);
    const std::vector<std::pair<pond::KeyCode, bool>> expected{{pond::KeyCode::Back, true},
                                                               {pond::KeyCode::Back, false},
                                                               {pond::KeyCode::Enter, true},
                                                               {pond::KeyCode::P, true}};
    EXPECT_EQ(keys_, expected);
}

TEST_F(InputMappingTest, FocusChangesAreReportedOnlyWhenTheyChange) {
    // The input starts out as focused, so this event queues nothing. The first loss and the later
    // gain make the two entries; the repeated loss adds none.
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_GAINED)); // the first focus of a new window
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_LOST));
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_LOST));
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(queue_.size(), 2u);
}

TEST_F(InputMappingTest, AHiddenWindowIsInTheBackgroundLikeOneWithoutFocus) {
    input_.handle(focus(SDL_WINDOWEVENT_SHOWN)); // a new window is shown: nothing changes
    input_.handle(focus(SDL_WINDOWEVENT_HIDDEN));
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_LOST)); // the same background
    input_.handle(focus(SDL_WINDOWEVENT_SHOWN));
    input_.handle(focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    // One entry for going to the background and one for coming back. The count doesn't tell which
    // of the last two events queued the return.
    ASSERT_EQ(queue_.size(), 2u);
}

struct LongPress {
    const char* name;
    bool touchScreen;  // the mouse events stand for a finger on a touch screen
    int driftPixels;   // how far the finger moves while it is held
    Uint32 heldTicks;  // when the shell looks, in milliseconds after the touch
    bool hard;         // the game hears a hard press
};

// The fixture is already a gtest test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class LongPressMapping : public InputMappingTest, public testing::WithParamInterface<LongPress> {};

TEST_P(LongPressMapping, AFingerHeldStillIsAHardPress) {
    const LongPress c = GetParam();
    SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300);
    // SDL gives this device id to mouse events it makes from touches; it is what tells a finger
    // from a real mouse here.
    down.button.which = c.touchScreen ? SDL_TOUCH_MOUSEID : 0;
    // The hold is measured from this timestamp, so `held` gets 1000 plus the case's ticks.
    down.button.timestamp = 1000;
    input_.handle(down);
    if (c.driftPixels != 0) input_.handle(mouse(SDL_MOUSEMOTION, 0, 300 + c.driftPixels, 300));
    input_.held(1000 + c.heldTicks);
    input_.held(1000 + c.heldTicks); // a second look adds nothing
    input_.handle(mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300 + c.driftPixels, 300));
    input_.held(5000); // nor one after the finger is up
    queue_.deliver(nullptr);
    // Drifting may be heard as moves too, so only moves at full force are counted; exactly one
    // means the second look did not press again.
    int fullForce = 0;
    for (const Heard& h : heard_)
        if (h.what == "moved" && h.force == 1.f && h.maxForce == 1.f) ++fullForce;
    EXPECT_EQ(fullForce, c.hard ? 1 : 0);
    ASSERT_FALSE(heard_.empty());
    EXPECT_EQ(heard_.back().what, "ended");
    EXPECT_EQ(heard_.back().force, c.hard ? 1.f : 0.f) << "the finger lets go as it was pressed";
}

// The first and third cases pin the time limit: 500 ms is a hard press, 499 is not. The drift
// cases only bracket the distance: 10 pixels is still a hold, 40 is not.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LongPressMapping,
    testing::Values(LongPress{"held_still", true, 0, 500, true},
                    LongPress{"held_with_a_small_drift", true, 10, 600, true},
                    LongPress{"let_go_too_soon", true, 0, 499, false},
                    LongPress{"moved_away", true, 40, 600, false},
                    LongPress{"a_mouse_held_still", false, 0, 600, false}),
    casenames::ByMember(&LongPress::name));

struct Letterbox {
    int windowW, windowH; // output pixels; the design stays 1136 x 640
    int clickX, clickY;   // window pixel, origin top left
    pond::Vec2 view;      // design units, origin bottom left
};

class LetterboxMapping : public InputMappingTest, public testing::WithParamInterface<Letterbox> {};

TEST_P(LetterboxMapping, ClicksMapThroughTheRenderersLetterbox) {
    const Letterbox c = GetParam();
    const auto renderer = pond::SdlRenderBackend::createOffscreen(1136, 640);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(director().getWinSize());
    renderer->setOutputSize(c.windowW, c.windowH);
    // A separate input replaces the fixture's, whose fixed mapping knows no bars; both feed the
    // same queue. The renderer is captured by reference and must outlive it.
    shell::SdlInput input(queue_, [&](int x, int y) {
        return renderer->windowToDesign({float(x), float(y)});
    });
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.clickX, c.clickY));
    queue_.deliver(nullptr);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_TRUE(testing::Near(heard_[0].view, c.view, 0.01f));
}

// The scale is the smaller of the two window-to-design ratios, and the rest is split into equal
// bars. For 2272 x 640 it is 1, with bars of (2272 - 1136) / 2 = 568, so click x 668 becomes 100
// and y becomes 640 - 590 = 50. For 2272 x 1280 it is 2 without bars, so 200 becomes 100.
INSTANTIATE_TEST_SUITE_P(
    WindowShapes, LetterboxMapping,
    testing::Values(Letterbox{1136, 640, 100, 590, {100.f, 50.f}},   // the launch size
                    Letterbox{2272, 640, 668, 590, {100.f, 50.f}},   // wider: bars left and right
                    Letterbox{1136, 1280, 100, 910, {100.f, 50.f}},  // taller: bars above and below
                    Letterbox{2272, 1280, 200, 1180, {100.f, 50.f}}, // twice the size
                    Letterbox{568, 320, 284, 160, {568.f, 320.f}}),
    [](const testing::TestParamInfo<Letterbox>& info) {
        // The sizes are joined with a letter because gtest allows only letters, digits and
        // underscores in these names, and each must be unique.
        return "window_" + std::to_string(info.param.windowW) + "x" +
               std::to_string(info.param.windowH);
    }); // half the size, the centre

} // namespace
