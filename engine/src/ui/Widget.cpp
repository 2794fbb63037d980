/*
 * Gives a node touch handling with press highlighting, touch reports and clicks. One listener,
 * made in init, forwards to the overridable touch hooks and is registered on entering the scene or
 * when touch is switched on there. The highlight doubles as click state: moves update it by hit
 * testing, and a release counts as a click only while it is set.
 */
#include "pond/ui/Widget.h"

#include "pond/base/Create.h"
#include "pond/scene/Director.h"

namespace pond::ui {

Widget* Widget::create() {
    return pond::create<Widget>();
}

bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // Callbacks may remove or release the widget; keep it alive until each one returns. A dead
    // widget's listener is never called: the node's end unregisters it.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        const RefPtr<Widget> keep(this);
        // Checked only when a touch begins; one already accepted keeps sending moves and its end
        // after the widget is disabled.
        return canTakeTouches() && onTouchBegan(touch);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        const RefPtr<Widget> keep(this);
        onTouchMoved(touch);
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        const RefPtr<Widget> keep(this);
        onTouchEnded(touch);
    };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) {
        const RefPtr<Widget> keep(this);
        onTouchCancelled(touch);
    };
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Disabling during a press drops the highlight, so the later release reports Canceled and no
    // click.
    if (!enabled) setHighlighted(false);
    onEnabledChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag changes; onEnter registers the listener later.
    if (isRunning()) listen(enabled);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onHighlightChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    // Needs init to have run, as the listener is created there.
    listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Rect box{Vec2{}, getContentSize()};
    // The box starts at the node's own origin, so the world point is converted to local space
    // first.
    return box.containsPoint(convertToNodeSpace(worldPoint)) && insideClippingAncestors(worldPoint);
}

bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    // A widget scrolled out of a clipping ancestor is hidden there, so it must not be hit.
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (!node->isClippingToBounds()) continue;
        const Rect box{Vec2{}, node->getContentSize()};
        if (!box.containsPoint(node->convertToNodeSpace(worldPoint))) return false;
    }
    return true;
}

bool Widget::canTakeTouches() const {
    return enabled_ && touchEnabled_ && isVisibleInTree();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) listen(true);
}

void Widget::onExit() {
    listen(false);
    // A press cut short by leaving the scene must not leave the widget highlighted on its return.
    setHighlighted(false);
    Node::onExit();
}

void Widget::listen(bool on) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (on)
        dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
    else
        dispatcher.removeEventListener(listener_.get());
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!hitTest(touch->getLocation())) return false;
    // Set before the report, so the callback already sees the pressed state.
    setHighlighted(true);
    report(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    // Sliding off clears the highlight and sliding back restores it, unless the widget was
    // disabled meanwhile.
    setHighlighted(enabled_ && hitTest(touch->getLocation()));
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch*) {
    // Read before the next line clears it. Press inside and release after moving outside: this is
    // false, so Canceled is reported.
    const bool clicked = highlighted_;
    setHighlighted(false);
    if (!clicked) {
        report(TouchEventType::Canceled);
        return;
    }
    // The touch callback gets Ended before the click callback runs.
    report(TouchEventType::Ended);
    if (clickCallback_) {
        const ClickCallback callback = clickCallback_; // the callback may replace itself
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch*) {
    setHighlighted(false);
    report(TouchEventType::Canceled);
}

void Widget::report(TouchEventType type) {
    if (!touchCallback_) return;
    // A copy keeps the running function alive if the callback replaces touchCallback_.
    const TouchCallback callback = touchCallback_;
    callback(this, type);
}

} // namespace pond::ui
