#pragma once

#include "InputQueue.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace shell {

// Turns SDL events into the game's input, in order: the mouse is one finger (the right button
// a hard press), keys and gamepad buttons the game's keys, focus the background. Events the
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
    bool background_ = false; // focus changes are only reported when they change this
    std::map<SDL_JoystickID, SDL_GameController*> pads_; // open pads by instance id
};

} // namespace shell
