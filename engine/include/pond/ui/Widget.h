#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/EventDispatcher.h"
#include "pond/scene/Node.h"

#include <functional>

namespace pond::ui {

// The base of every touchable control: enabled and highlighted state, a hit test on the
// content box, and the press gesture (began, moved, ended or cancelled, then the click).
// The anchor starts at the centre; widgets swallow the touches they take.
class Widget : public Node {
    friend Creator;

public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();

    // A disabled widget takes no touches and shows its disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether the widget listens for touches at all (a scene-graph listener while running).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a world point lies on the content box (edges included) and inside every
    // ancestor that clips its children.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Enabled, touch-enabled and visible with all ancestors.
    bool canTakeTouches() const;

    void onEnter() override;
    void onExit() override;

protected:
    Widget() = default;
    bool init() override;

    // The press gesture; subclasses extend these and call the base first.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // Called after the state changed, to show the new look.
    virtual void onEnabledChanged() {}
    virtual void onHighlightChanged() {}

    void report(TouchEventType type);
    // Whether a world point is inside every ancestor that clips its children.
    bool insideClippingAncestors(const Vec2& worldPoint) const;

private:
    void listen(bool on);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool swallow_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

} // namespace pond::ui
