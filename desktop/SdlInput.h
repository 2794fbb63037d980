#pragma once

#include "InputQueue.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace shell {

// Turns SDL events into the game's input, in order: the mouse is one finger (the right button
// a hard press), keys and gamepad buttons the game's keys, focus (and a hidden window or tab)
// the background. A touch screen gives no force: a finger held still for a while is a hard press. Events the
// window itself must act on come back as an action. Gamepads are opened as SDL reports them
// plugged in (those plugged in before the start too) and closed when unplugged.
class SdlInput {
public:
    // A window coordinate (origin top left) as a view location (design units, origin bottom left).
    using ToView = std::function<pond::Vec2(int x, int y)>;

    enum class WindowAction { None, Quit, ToggleFullscreen, Resized };

    SdlInput(InputQueue& queue, ToView toView);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    WindowAction handle(const SDL_Event& event);
    // After the events waiting at `ticks` (SDL's milliseconds): a finger held still since its
    // touch for kLongPressTicks becomes a hard press, as if pressed down to its full force.
    void held(Uint32 ticks);

    static constexpr Uint32 kLongPressTicks = 500;
    static constexpr float kLongPressSlop = 16.f; // design units a held finger may drift

    static pond::KeyCode KeyFor(SDL_Keycode key);
    static pond::KeyCode KeyFor(SDL_GameControllerButton button);

    std::size_t padCount() const { return pads_.size(); }

private:
    void mouseButton(const SDL_MouseButtonEvent& button, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    WindowAction key(const SDL_KeyboardEvent& key, bool down);
    WindowAction window(const SDL_WindowEvent& window);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);

    InputQueue& queue_;
    ToView toView_;
    Uint8 touchButton_ = 0;   // the mouse button holding the finger down; 0 when up
    bool hard_ = false;       // the finger down is a hard press
    bool mayHold_ = false;    // a touch screen's finger that has not moved away since its down
    Uint32 downTicks_ = 0;
    pond::Vec2 downAt_;
    pond::Vec2 lastAt_;
    bool background_ = false; // focus changes are only reported when they change this
    std::map<SDL_JoystickID, SDL_GameController*> pads_; // open pads by instance id
};

} // namespace shell
