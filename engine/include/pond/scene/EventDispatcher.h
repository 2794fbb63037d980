#pragma once

#include "pond/base/Ref.h"
#include "pond/base/RefPtr.h"
#include "pond/scene/Touch.h"

#include <functional>
#include <string>
#include <vector>

namespace pond {

class Node;

// What listeners receive besides their arguments: a way to stop later listeners.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

// A custom event by name, with optional user data.
class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

// Base of every listener; bound to a node (scene-graph order) or to a fixed priority.
class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard, Custom };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;     // not retained; removed when the node is cleaned up or dies
    int fixedPriority_ = 0;
    std::uint64_t order_ = 0;
};

// One touch at a time; began claims the touch for moved, ended and cancelled.
class EventListenerTouchOneByOne : public EventListener {
    friend Creator;

public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::Touch) {}
    bool init() { return true; }
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimedTouches_;
};

class EventListenerKeyboard : public EventListener {
    friend Creator;

public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    bool init() { return true; }
};

class EventListenerCustom : public EventListener {
    friend Creator;

public:
    static EventListenerCustom* create(const std::string& name,
                                       const std::function<void(EventCustom*)>& callback);
    const std::string& getEventName() const { return name_; }

private:
    EventListenerCustom() : EventListener(Kind::Custom) {}
    bool init(const std::string& name, const std::function<void(EventCustom*)>& callback);
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

// Delivers touches, keys and custom events. Node-bound listeners run top-most node first
// (reverse drawing order), only while their node is running and not paused; fixed-priority
// listeners run by ascending priority: negative ones before the node-bound, the rest after.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Global listener for a custom event name (fixed priority 1).
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                const std::function<void(EventCustom*)>& cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    void dispatchTouch(TouchPhase phase, Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    bool deliverable(const EventListener* listener) const;

    std::vector<RefPtr<EventListener>> listeners_;
    std::uint64_t nextOrder_ = 1;
};

} // namespace pond
