#include "InputQueue.h"
#include "ListeningSceneFixture.h"
#include "SdlInput.h"
#include "testing/CaseNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Keys = std::vector<std::pair<pond::KeyCode, bool>>;

// The shell's input with real SDL game controllers: virtual pads that SDL itself reports as
// plugged in and unplugged, whose buttons come through SDL's own controller events.
class GamepadTest : public testing::ListeningSceneFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // only the virtual pads of the test
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        pump(); // whatever was plugged in before
        keys_.clear();
    }
    void TearDown() override {
        while (!pads_.empty())
            unplug();
        input_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void heardTouch(const char*, const pond::Touch*) override {}
    void heardKey(pond::KeyCode k, bool pressed) override { keys_.emplace_back(k, pressed); }

    // Plugs in a pad with every button of a standard controller; it is the newest pad.
    void plugIn() {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index));
        SDL_Joystick* joystick = SDL_JoystickOpen(index); // our hand on its buttons
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        pads_.push_back(joystick);
        pump();
    }
    // Unplugs the newest pad.
    void unplug() {
        SDL_Joystick* joystick = pads_.back();
        pads_.pop_back();
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        pump();
    }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(pads_.back(), which, down ? 1 : 0);
        pump();
    }
    // SDL turns the pads' state into events; the shell's input hears them, the game next frame.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            input_->handle(event);
        queue_.deliver(nullptr);
    }

    shell::InputQueue queue_;
    std::optional<shell::SdlInput> input_{std::in_place, queue_,
                                          [](int x, int y) { return pond::Vec2(x, y); }};
    std::vector<SDL_Joystick*> pads_;
    Keys keys_;
};

struct ButtonCase {
    const char* what;
    SDL_GameControllerButton button;
    pond::KeyCode key;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.what; }
};

class GamepadButtonTest : public GamepadTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(GamepadButtonTest, PressAndReleaseReachTheGameAsItsKey) {
    plugIn();
    button(GetParam().button, true);
    button(GetParam().button, false);
    EXPECT_EQ(keys_, (Keys{{GetParam().key, true}, {GetParam().key, false}}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GamepadButtonTest,
    testing::Values(ButtonCase{"A is Enter", SDL_CONTROLLER_BUTTON_A, pond::KeyCode::Enter},
                    ButtonCase{"B is Back", SDL_CONTROLLER_BUTTON_B, pond::KeyCode::Back},
                    ButtonCase{"Start is P", SDL_CONTROLLER_BUTTON_START, pond::KeyCode::P},
                    ButtonCase{"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, pond::KeyCode::Up},
                    ButtonCase{"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, pond::KeyCode::Down},
                    ButtonCase{"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, pond::KeyCode::Left},
                    ButtonCase{"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                               pond::KeyCode::Right}),
    casenames::ByMember(&ButtonCase::what));

TEST_F(GamepadTest, OtherButtonsSayNothing) {
    plugIn();
    button(SDL_CONTROLLER_BUTTON_X, true);
    button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_TRUE(keys_.empty());
}

TEST_F(GamepadTest, PadsComeAndGoWhileTheGameRuns) {
    plugIn();
    plugIn();
    EXPECT_EQ(input_->padCount(), 2u);
    button(SDL_CONTROLLER_BUTTON_A, true); // held on the second pad as it is pulled out
    unplug();
    EXPECT_EQ(input_->padCount(), 1u);
    EXPECT_EQ(keys_, (Keys{{pond::KeyCode::Enter, true}, {pond::KeyCode::Enter, false}}))
        << "a key held by an unplugged pad is let go";
    keys_.clear();
    button(SDL_CONTROLLER_BUTTON_B, true); // the first pad still plays
    button(SDL_CONTROLLER_BUTTON_B, false);
    unplug();
    plugIn(); // and a pad plugged in later is heard too
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(input_->padCount(), 1u);
    EXPECT_EQ(keys_, (Keys{{pond::KeyCode::Back, true},
                           {pond::KeyCode::Back, false},
                           {pond::KeyCode::P, true}}));
}

} // namespace
