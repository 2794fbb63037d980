/*
 * Stamps each input with the queue's current time, holds the events in arrival order and plays
 * them into the game when deliver is called. Delivery cuts the due events from the front of the
 * queue, lets the listener hear each one, then routes it by kind to the event dispatcher, the
 * application or one of the app's screens. The down, moves and up of one press share a touch
 * object, which is kept from one delivery to the next.
 */
#include "InputQueue.h"

#include "app/GameEntry.h"

#include <pond/platform/Application.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

namespace shell {

namespace {

constexpr int kMouseTouchId = 0;

} // namespace

// Any time already in the event is overwritten, so setTime has to come before the events it should
// date.
void InputQueue::push(InputEvent event) {
    event.time = time_;
    pending_.push_back(event);
}

void InputQueue::touch(InputEvent::Kind phase, pond::Vec2 at, float force, float maxForce) {
    InputEvent event;
    event.kind = phase;
    event.at = at;
    event.force = force;
    event.maxForce = maxForce;
    push(event);
}

void InputQueue::key(pond::KeyCode key, bool pressed) {
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyPress : InputEvent::Kind::KeyRelease;
    event.key = key;
    push(event);
}

void InputQueue::application(bool background) {
    InputEvent event;
    event.kind = background ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
    push(event);
}

void InputQueue::tuningScreen() {
    InputEvent event;
    event.kind = InputEvent::Kind::TuningScreen;
    push(event);
}

void InputQueue::dailyCourse() {
    InputEvent event;
    event.kind = InputEvent::Kind::DailyCourse;
    push(event);
}

pond::Vec2 ViewToWorld(pond::Vec2 view) {
    const pond::Director& director = pond::Director::getInstance();
    const pond::Scene* scene = director.getRunningScene();
    // With no running scene there is no camera to convert with, and the view location is passed on
    // unchanged.
    if (scene == nullptr) return view;
    return scene->getDefaultCamera().viewToWorld(view, director.getWinSize());
}

// A move or an up that arrives with no touch under way gets a new one too, so there is a touch to
// fill in below.
void InputQueue::deliverTouch(const InputEvent& event) {
    using Phase = pond::EventDispatcher::TouchPhase;
    // Every down starts a fresh touch so its start and previous locations are its own.
    if (event.kind == InputEvent::Kind::TouchDown || !touch_)
        touch_ = pond::Touch::create(kMouseTouchId);
    // A second reference: on an up, touch_ is emptied before the dispatch, and the touch has to
    // outlive that call.
    const pond::RefPtr<pond::Touch> touch = touch_;
    touch->setTouchInfo(event.at, ViewToWorld(event.at), event.force, event.maxForce);
    const Phase phase = event.kind == InputEvent::Kind::TouchDown   ? Phase::Began
                        : event.kind == InputEvent::Kind::TouchMove ? Phase::Moved
                                                                    : Phase::Ended;
    if (phase == Phase::Ended) touch_.reset();
    pond::Director::getInstance().getEventDispatcher().dispatchTouch(phase, touch.get());
}

void InputQueue::deliver(pond::Application* application, double until) {
    std::size_t due = 0;
    // Stops at the first event later than `until`: with times 1, 3, 2 and `until` 2, one event is
    // due and the last waits behind the 3.
    while (due < pending_.size() && pending_[due].time <= until)
        ++due;
    // A listener may push more while this batch is delivered: take the batch out first.
    std::vector<InputEvent> batch(pending_.begin(), pending_.begin() + static_cast<long>(due));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(due));
    for (const InputEvent& event : batch) {
        if (listener_) listener_(event);
        deliverOne(event, application);
    }
}

void InputQueue::deliverOne(const InputEvent& event, pond::Application* application) {
    pond::EventDispatcher& dispatcher = pond::Director::getInstance().getEventDispatcher();
    switch (event.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
        deliverTouch(event);
        break;
    case InputEvent::Kind::KeyPress:
        dispatcher.dispatchKey(event.key, true);
        break;
    case InputEvent::Kind::KeyRelease:
        dispatcher.dispatchKey(event.key, false);
        break;
    case InputEvent::Kind::Background:
        // Without an application the event ends here, though the listener has already heard it.
        if (application != nullptr) application->applicationDidEnterBackground();
        break;
    case InputEvent::Kind::Foreground:
        if (application != nullptr) application->applicationWillEnterForeground();
        break;
    case InputEvent::Kind::TuningScreen:
        app::OpenTuningScreen();
        break;
    case InputEvent::Kind::DailyCourse:
        app::OpenDailyCourse();
        break;
    }
}

} // namespace shell
