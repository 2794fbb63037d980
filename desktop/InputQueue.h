#pragma once

#include <pond/base/Geometry.h>
#include <pond/base/RefPtr.h>
#include <pond/scene/Touch.h>

#include <functional>
#include <limits>
#include <vector>

namespace pond {
class Application;
}

namespace shell {

// One thing the player did, as the game will hear it.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyPress,
        KeyRelease,
        Background,
        Foreground,
        TuningScreen, // the developer's key for the tuning screen (F2)
        DailyCourse,  // the menu's day's-course button, pressed by a script
    };

    Kind kind = Kind::TouchDown;
    pond::Vec2 at;     // touches: view location, design units, origin bottom left
    float force = 0.f; // touches: 0 and 0 for a device without pressure
    float maxForce = 0.f;
    pond::KeyCode key = pond::KeyCode::None;
    double time = 0.0; // when it happened, seconds on the collector's clock (0 when untimed)
};

// Collects a frame's input in arrival order and hands all of it to the game at the start of the
// next frame, so nothing is dropped or merged: a touch that goes down and up between two frames
// arrives as a down and then an up.
class InputQueue {
public:
    // Hears every event as it is delivered, in order (a recording of the session).
    using Listener = std::function<void(const InputEvent& event)>;

    void push(InputEvent event);
    void touch(InputEvent::Kind phase, pond::Vec2 at, float force = 0.f, float maxForce = 0.f);
    void key(pond::KeyCode key, bool pressed);
    void application(bool background);
    void tuningScreen();
    void dailyCourse();
    // The time given to the events pushed from now on.
    void setTime(double time) { time_ = time; }
    void setListener(Listener listener) { listener_ = std::move(listener); }

    bool empty() const { return pending_.empty(); }
    std::size_t size() const { return pending_.size(); }

    // Delivers everything collected so far, in order: touches and keys to the director's
    // dispatcher, background and foreground to the application (when there is one). With
    // `until`, only the events that happened by then (and nothing after the first later one).
    void deliver(pond::Application* application,
                 double until = std::numeric_limits<double>::infinity());

private:
    void deliverTouch(const InputEvent& event);
    void deliverOne(const InputEvent& event, pond::Application* application);

    std::vector<InputEvent> pending_;
    double time_ = 0.0;
    Listener listener_;
    pond::RefPtr<pond::Touch> touch_; // the one finger (the mouse), from its down to its up
};

// A view location (design units, origin bottom left) in the running scene's world space.
pond::Vec2 ViewToWorld(pond::Vec2 view);

} // namespace shell
