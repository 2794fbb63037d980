/*
 * Turns SDL events into input for the game's queue and into window actions for the caller. handle
 * sorts the events: keyboard and controller buttons become the same key codes, and the mouse
 * becomes a single finger. A button press sets up the state of that finger, which motion, release
 * and held then use; the caller has to call held as time passes for a resting finger to become a
 * hard press. Open controllers are kept by instance id and closed when unplugged or in the
 * destructor.
 */
#include "SdlInput.h"

namespace shell {

namespace {

constexpr float kHardForce = 1.f;

} // namespace

SdlInput::SdlInput(InputQueue& queue, ToView toView) : queue_(queue), toView_(std::move(toView)) {}

SdlInput::~SdlInput() {
    // The pads have to be closed while SDL is still running, so this object must go before
    // SDL_Quit.
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

pond::KeyCode SdlInput::KeyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return pond::KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return pond::KeyCode::Enter;
    case SDLK_LEFT:
        return pond::KeyCode::Left;
    case SDLK_RIGHT:
        return pond::KeyCode::Right;
    case SDLK_UP:
        return pond::KeyCode::Up;
    case SDLK_DOWN:
        return pond::KeyCode::Down;
    case SDLK_SPACE:
        return pond::KeyCode::Space;
    case SDLK_p:
        return pond::KeyCode::P;
    default:
        return pond::KeyCode::None;
    }
}

pond::KeyCode SdlInput::KeyFor(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return pond::KeyCode::Enter;
    case SDL_CONTROLLER_BUTTON_B:
        return pond::KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return pond::KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return pond::KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return pond::KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return pond::KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_START:
        return pond::KeyCode::P;
    default:
        return pond::KeyCode::None;
    }
}

SdlInput::WindowAction SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return WindowAction::Quit;
    case SDL_WINDOWEVENT:
        return window(event.window);
    case SDL_MOUSEBUTTONDOWN:
        mouseButton(event.button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button, false);
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion);
        break;
    case SDL_KEYDOWN:
        return key(event.key, true);
    case SDL_KEYUP:
        return key(event.key, false);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // The cast picks the controller overload of KeyFor; the raw integer would go to the
        // keyboard one.
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        if (const pond::KeyCode code = KeyFor(button); code != pond::KeyCode::None)
            queue_.key(code, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(event.cdevice.which);
        break;
    default:
        break;
    }
    return WindowAction::None;
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& button, bool down) {
    const bool hard = button.button == SDL_BUTTON_RIGHT;
    if (button.button != SDL_BUTTON_LEFT && !hard) return;
    const pond::Vec2 at = toView_(button.x, button.y);
    if (down) {
        // 0 means no finger is down; it cannot clash with a real button, as SDL counts those from
        // 1.
        if (touchButton_ != 0) return; // one finger: a second button adds nothing
        touchButton_ = button.button;
        hard_ = hard;
        // A touch screen's finger, which SDL reports as a mouse with this id, can become hard by
        // resting; a real mouse has the right button for that.
        mayHold_ = !hard && button.which == SDL_TOUCH_MOUSEID;
        downTicks_ = button.timestamp;
        downAt_ = lastAt_ = at;
        queue_.touch(InputEvent::Kind::TouchDown, at, 0.f, hard ? kHardForce : 0.f);
        // The game tells a hard press by a move at full force.
        if (hard) queue_.touch(InputEvent::Kind::TouchMove, at, kHardForce, kHardForce);
        return;
    }
    // With left held, a right click is ignored at both ends, and the finger lifts when left does.
    if (touchButton_ != button.button) return;
    touchButton_ = 0;
    mayHold_ = false;
    // hard_ may also have been set by held, so a left-button touch can end at full force.
    const float force = hard_ ? kHardForce : 0.f;
    queue_.touch(InputEvent::Kind::TouchUp, at, force, force);
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& motion) {
    if (touchButton_ == 0) return;
    // Kept for held, which gets no position of its own.
    lastAt_ = toView_(motion.x, motion.y);
    // The distance is taken from where the finger went down. Once past the slop, the long press is
    // off for this touch, even if the finger comes back.
    if (mayHold_ && (lastAt_ - downAt_).length() > kLongPressSlop) mayHold_ = false;
    const float force = hard_ ? kHardForce : 0.f;
    queue_.touch(InputEvent::Kind::TouchMove, lastAt_, force, force);
}

void SdlInput::held(Uint32 ticks) {
    // Unsigned subtraction survives the wrap of the tick counter: down at 0xfffffff0 and now 0x10
    // gives 32. `ticks` must use the clock of the event timestamps and not lie before the press,
    // or the difference turns huge.
    if (!mayHold_ || ticks - downTicks_ < kLongPressTicks) return;
    mayHold_ = false;
    hard_ = true;
    queue_.touch(InputEvent::Kind::TouchMove, lastAt_, kHardForce, kHardForce);
}

SdlInput::WindowAction SdlInput::key(const SDL_KeyboardEvent& key, bool down) {
    if (key.keysym.sym == SDLK_F11) {
        return down && key.repeat == 0 ? WindowAction::ToggleFullscreen : WindowAction::None;
    }
    if (key.keysym.sym == SDLK_F2) { // the game opens the tuning screen only for developers
        if (down && key.repeat == 0) queue_.tuningScreen();
        return WindowAction::None;
    }
    // Auto-repeat is not a new press: the game hears one press and one release per stroke.
    if (key.repeat != 0) return WindowAction::None;
    if (const pond::KeyCode code = KeyFor(key.keysym.sym); code != pond::KeyCode::None)
        queue_.key(code, down);
    return WindowAction::None;
}

// `deviceIndex` counts the devices plugged in now; the pad is known by its instance id after.
void SdlInput::padAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // For a pad that is already open, SDL returns the same controller with one more reference;
    // closing it drops that reference and leaves the first.
    if (!pads_.emplace(id, controller).second) SDL_GameControllerClose(controller);
}

// SDL lets go of the buttons an unplugged pad held before it reports the pad gone, so the game
// hears their releases while the pad is still open.
void SdlInput::padRemoved(SDL_JoystickID id) {
    if (const auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
    }
}

SdlInput::WindowAction SdlInput::window(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_HIDDEN: // a minimised window, a browser's hidden tab
    case SDL_WINDOWEVENT_SHOWN: {
        const bool background = window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                window.event == SDL_WINDOWEVENT_HIDDEN;
        // Minimising can send both focus lost and hidden; the game hears one change, as the second
        // finds background_ already true.
        if (background != background_) queue_.application(background);
        background_ = background;
        return WindowAction::None;
    }
    // SDL sends this for a size change made by the user or by a program call, unlike
    // SDL_WINDOWEVENT_RESIZED.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return WindowAction::Resized;
    case SDL_WINDOWEVENT_CLOSE:
        return WindowAction::Quit;
    default:
        return WindowAction::None;
    }
}

} // namespace shell
