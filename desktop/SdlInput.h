#pragma once

#include "InputQueue.h"

#include <SDL.h>

#include <functional>

namespace shell {

// Turns SDL events into the game's input, in order: the mouse is one finger (the right button
// a hard press), keys and gamepad buttons the game's keys, focus the background. Events the
// window itself must act on come back as an action.
class SdlInput {
public:
    // A window coordinate (origin top left) as a view location (design units, origin bottom left).
    using ToView = std::function<pond::Vec2(int x, int y)>;

    enum class WindowAction { None, Quit, ToggleFullscreen, Resized };

    SdlInput(InputQueue& queue, ToView toView);

    WindowAction handle(const SDL_Event& event);

    static pond::KeyCode KeyFor(SDL_Keycode key);
    static pond::KeyCode KeyFor(SDL_GameControllerButton button);

private:
    void mouseButton(const SDL_MouseButtonEvent& button, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    WindowAction key(const SDL_KeyboardEvent& key, bool down);
    WindowAction window(const SDL_WindowEvent& window);

    InputQueue& queue_;
    ToView toView_;
    Uint8 touchButton_ = 0;   // the mouse button holding the finger down; 0 when up
    bool background_ = false; // focus changes are only reported when they change this
};

} // namespace shell
