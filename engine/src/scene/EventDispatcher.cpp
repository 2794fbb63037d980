/*
 * Registers touch, keyboard and custom listeners and delivers events to them. A listener is bound
 * either to a node, whose place in the drawing order decides its turn, or to a non-zero fixed
 * priority; lower priorities go first and node listeners count as 0. Each dispatch sorts the
 * matching listeners, holds references to them in a snapshot and checks each again before calling
 * it, so callbacks may add or remove listeners meanwhile. Later phases of a touch reach only the
 * listeners that claimed it when it began.
 */
#include "pond/scene/EventDispatcher.h"

#include "pond/base/Create.h"
#include "pond/scene/Director.h"
#include "pond/scene/Node.h"
#include "pond/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace pond {

Touch* Touch::create(int id) { return pond::create<Touch>(id); }

void Touch::setTouchInfo(const Vec2& viewLocation, const Vec2& worldLocation, float force,
                         float maxForce) {
    // The first call has no earlier point, so previous and current location are equal and the
    // movement is zero. After (10, 20) and then (13, 20), previous and start are both (10, 20).
    previousLocation_ = started_ ? location_ : worldLocation;
    if (!started_) startLocation_ = worldLocation;
    started_ = true;
    viewLocation_ = viewLocation;
    location_ = worldLocation;
    force_ = force;
    maxForce_ = maxForce;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return pond::create<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return pond::create<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 const std::function<void(EventCustom*)>& callback) {
    return pond::create<EventListenerCustom>(name, callback);
}

bool EventListenerCustom::init(const std::string& name,
                               const std::function<void(EventCustom*)>& callback) {
    name_ = name;
    callback_ = callback;
    return true;
}

namespace {

// Drawing order of every node in the tree: children below zero, the node, then the rest.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    // getChildren() returns the children sorted by local z, so the first loop can stop at the
    // first child that is not below zero.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order);
    // The map's size serves as the running number. A node with children at z -1 and 2 gives the
    // first child 0, itself 1 and the second child 2.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

} // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->registered_) return;
    listener->node_ = node;
    // Stays set once a listener was bound; removal for a node without it skips the search through
    // the list.
    node->hadListeners_ = true;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused because it is the slot that node-bound listeners occupy in the sort.
    if (listener == nullptr || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& name, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, callback);
    // Priority 1 places it after custom listeners bound to nodes.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    const RefPtr<EventListener> keep = *it;   // a listener may remove itself while it runs
    // A dispatch in progress may still hold this listener in its snapshot; clearing the flag makes
    // deliverable() turn it down.
    keep->registered_ = false;
    keep->node_ = nullptr;
    listeners_.erase(it);
    // A count of 1 means that only the local reference is left. The extra retain is handed to the
    // autorelease pool, so raw pointers held by callers last until the next drain.
    if (keep->getReferenceCount() == 1) {
        keep->retain();
        keep->autorelease();
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (node->hadListeners_) {
        // Collected first, because removeEventListener() erases from the list being searched. The
        // list's own references keep the collected pointers valid until their turn.
        std::vector<EventListener*> doomed;
        for (const auto& listener : listeners_)
            if (listener->node_ == node) doomed.push_back(listener.get());
        for (EventListener* listener : doomed)
            removeEventListener(listener);
    }
    if (recursive)
        for (const Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> doomed;
    for (const auto& listener : listeners_)
        if (listener->getKind() == EventListener::Kind::Custom &&
            static_cast<EventListenerCustom*>(listener.get())->name_ == name)
            doomed.push_back(listener.get());
    for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back().get());
}

bool EventDispatcher::deliverable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    // A fixed-priority listener has no node whose state could hold it back.
    if (listener->node_ == nullptr) return true;
    return listener->node_->isRunning() && !listener->node_->isPaused();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::vector<EventListener*> result;
    for (const auto& listener : listeners_)
        if (listener->getKind() == kind) result.push_back(listener.get());
    // Numbered afresh for each dispatch, so changes of z-order or parent take effect with the next
    // event.
    std::unordered_map<const Node*, std::size_t> drawOrder;
    if (const Scene* scene = Director::getInstance().getRunningScene())
        numberInDrawOrder(scene, drawOrder);
    const auto rank = [&](const EventListener* l) -> std::size_t {
        const auto it = drawOrder.find(l->node_);
        // A node outside the running scene has no number and ranks as 0, level with the node drawn
        // first.
        return it == drawOrder.end() ? 0 : it->second;
    };
    // Fixed priorities -1 and 1 with two node listeners drawn 3rd and 7th run in the order -1,
    // 7th, 3rd, 1. Equal ranks fall back to the order of registration.
    std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
        const int pa = a->node_ ? 0 : a->fixedPriority_;
        const int pb = b->node_ ? 0 : b->fixedPriority_;
        if (pa != pb) return pa < pb;
        if (a->node_ && b->node_ && rank(a) != rank(b)) return rank(a) > rank(b);   // top-most first
        return a->order_ < b->order_;
    });
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    // A screen that is fading out or in takes no new touches.
    if (phase == TouchPhase::Began && Director::getInstance().isInTransition()) return;
    // Keeps the touch alive even if a callback drops the last other reference to it.
    const RefPtr<Touch> keepTouch(touch);
    std::vector<RefPtr<EventListener>> snapshot;
    for (EventListener* listener : orderedListeners(EventListener::Kind::Touch))
        snapshot.emplace_back(listener);
    Event event;
    for (const auto& base : snapshot) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
        auto& claimed = listener->claimedTouches_;
        const bool owns = std::find(claimed.begin(), claimed.end(), touch->getId()) != claimed.end();
        if (phase == TouchPhase::Began) {
            if (!deliverable(listener) || !listener->onTouchBegan) continue;
            if (!listener->onTouchBegan(touch, &event)) continue;
            // A listener that removed itself in onTouchBegan must not keep a claim, which would
            // still be there if it were registered again.
            if (listener->registered_) claimed.push_back(touch->getId());
            // Swallowing needs a claim: a listener that returned false has been passed over above,
            // and the touch goes on to the next one.
            if (listener->swallow_) break;
            continue;
        }
        if (!owns) continue;
        // The claim ends before the delivery check, so a listener that is paused or disabled when
        // the touch ends does not hold on to its id.
        if (phase != TouchPhase::Moved) std::erase(claimed, touch->getId());
        if (!deliverable(listener)) continue;
        switch (phase) {
        case TouchPhase::Moved: if (listener->onTouchMoved) listener->onTouchMoved(touch, &event); break;
        case TouchPhase::Ended: if (listener->onTouchEnded) listener->onTouchEnded(touch, &event); break;
        case TouchPhase::Cancelled:
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch, &event);
            break;
        case TouchPhase::Began: break;
        }
        if (listener->swallow_) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (Director::getInstance().isInTransition()) return;
    // Listeners added by a callback are not in the snapshot and wait for the next event.
    std::vector<RefPtr<EventListener>> snapshot;
    for (EventListener* listener : orderedListeners(EventListener::Kind::Keyboard))
        snapshot.emplace_back(listener);
    Event event;
    for (const auto& base : snapshot) {
        if (!deliverable(base.get())) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(base.get());
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    std::vector<RefPtr<EventListener>> snapshot;
    for (EventListener* listener : orderedListeners(EventListener::Kind::Custom))
        if (static_cast<EventListenerCustom*>(listener)->name_ == name) snapshot.emplace_back(listener);
    EventCustom event(name, userData);
    for (const auto& base : snapshot) {
        if (!deliverable(base.get())) continue;
        // Calling a copy keeps the function object intact if the listener's callback is replaced
        // during the call.
        const auto callback = static_cast<EventListenerCustom*>(base.get())->callback_;
        if (callback) callback(&event);
        if (event.isStopped()) break;
    }
}

} // namespace pond
