#pragma once

#include "testing/SceneFixture.h"

#include <pond/scene/EventDispatcher.h>

namespace testing {

// A running scene with a game that listens the way the real one does: one touch listener and one
// key listener, both at fixed priority 1, each handing on what it hears.
class ListeningSceneFixture : public SceneFixture {
protected:
    ListeningSceneFixture() {
        auto* touches = pond::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](pond::Touch* t, pond::Event*) {
            return heardTouch("began", t), true;
        };
        touches->onTouchMoved = [this](pond::Touch* t, pond::Event*) { heardTouch("moved", t); };
        touches->onTouchEnded = [this](pond::Touch* t, pond::Event*) { heardTouch("ended", t); };
        director().getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto* keys = pond::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](pond::KeyCode k, pond::Event*) { heardKey(k, true); };
        keys->onKeyReleased = [this](pond::KeyCode k, pond::Event*) { heardKey(k, false); };
        director().getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
    }

    // `what` is "began", "moved" or "ended".
    virtual void heardTouch(const char* what, const pond::Touch* touch) = 0;
    virtual void heardKey(pond::KeyCode key, bool pressed) = 0;
};

} // namespace testing
