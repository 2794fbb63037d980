#pragma once

#include "pond/base/Color.h"
#include "pond/ui/Widget.h"

#include <functional>

namespace pond {
class LayerColor;
}

namespace pond::ui {

// A window onto a larger inner container: children of the container are clipped to the view's
// content box and scrolled by dragging (along the allowed axes, never past the edges) or from
// code over a time. Content goes into getInnerContainer(); it starts showing the top.
class ScrollView : public Widget {
    friend Creator;

public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { Scrolling, AutoScrollEnded };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The view's size; the inner container grows to at least this size.
    void setContentSize(const Size& size) override;
    // At least the view's size on each axis; the part shown from the top stays shown.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    // The container's bottom-left corner in the view, kept within the scrolling range.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    // Moves the container's bottom (or top) edge to the view's over `seconds`; attenuated
    // scrolling slows down towards the end. A touch stops it.
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    void jumpToBottom();
    void jumpToTop();
    bool isAutoScrolling() const { return autoScroll_.active; }

    // A thin bar along the right edge (vertical scrolling) or the bottom (horizontal).
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarColor(const Color3B& color);
    void setScrollBarWidth(float width);

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void update(float dt) override;

protected:
    ScrollView() = default;
    bool init() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

private:
    struct AutoScroll {
        bool active = false;
        Vec2 from, to;
        float duration = 0.f;
        float elapsed = 0.f;
        bool attenuated = false;
    };

    Vec2 clamped(const Vec2& position) const;
    Vec2 bottomPosition() const;
    Vec2 topPosition() const;
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void stopAutoScroll();
    void moved();
    void layoutScrollBars();
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;

    Direction direction_ = Direction::Vertical;
    Node* inner_ = nullptr;
    LayerColor* verticalBar_ = nullptr;
    LayerColor* horizontalBar_ = nullptr;
    bool scrollBarEnabled_ = true;
    float scrollBarWidth_ = 4.f;
    AutoScroll autoScroll_;
    EventCallback eventCallback_;
};

} // namespace pond::ui
