/*
 * Scrolls content by moving an inner container behind a clipping view. Drags, jumps, timed scrolls
 * and size changes all go through setInnerContainerPosition(), which clamps the position and, if
 * it changed, updates the bars and reports a Scrolling event. The inner container is kept at least
 * as large as the view, and the clamping depends on that. A y of 0 shows the bottom of the
 * content, while the most negative y shows its top.
 */
#include "pond/ui/ScrollView.h"

#include "pond/base/Create.h"
#include "pond/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace pond::ui {

namespace {
constexpr int kBarZ = 1000; // above any content
constexpr Color4B kBarColor{255, 255, 255, 150};
constexpr float kBarMargin = 2.f;

// Cubic ease: fast at first, slowing towards the end. Halfway through the time, 0.5 gives 1 -
// 0.125 = 0.875 of the way.
float easeOut(float t) {
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
}
} // namespace

ScrollView* ScrollView::create() {
    return pond::create<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Node::create();
    addChild(inner_);
    verticalBar_ = LayerColor::create(kBarColor, 0.f, 0.f);
    horizontalBar_ = LayerColor::create(kBarColor, 0.f, 0.f);
    addChild(verticalBar_, kBarZ);
    addChild(horizontalBar_, kBarZ);
    setClippingToBounds(true);
    setTouchEnabled(true);
    layoutScrollBars();
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    const Size inner = getInnerContainerSize();
    // How far the content is scrolled down from its top, measured before the sizes change so that
    // the same part stays at the view's top edge. With content 400 high, a view of 300 and y -100
    // this is 0; shrinking the view to 200 then gives y 200 + 0 - 400 = -200, again the top.
    const float fromTop = inner_->getPositionY() + inner.height - getContentSize().height;
    Node::setContentSize(size);
    const Size grown{std::max(inner.width, size.width), std::max(inner.height, size.height)};
    inner_->setContentSize(grown);
    setInnerContainerPosition({inner_->getPositionX(), size.height + fromTop - grown.height});
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = getInnerContainerSize();
    const float fromTop = inner_->getPositionY() + old.height - view.height;
    // Content smaller than the view is enlarged to fill it, which keeps the lower bound in
    // clamped() from rising above 0.
    const Size grown{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(grown);
    setInnerContainerPosition({inner_->getPositionX(), view.height + fromTop - grown.height});
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    const Vec2 next = clamped(position);
    if (next == inner_->getPosition()) {
        // The sizes may have changed even though the position did not, so the bars are laid out
        // again, but no event is sent.
        layoutScrollBars();
        return;
    }
    inner_->setPosition(next);
    moved();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// A view 300 high over content 400 high allows y from -100 to 0. std::clamp needs its lower bound
// not to exceed the upper, so the content must not be smaller than the view.
Vec2 ScrollView::clamped(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    return {std::clamp(position.x, view.width - inner.width, 0.f),
            std::clamp(position.y, view.height - inner.height, 0.f)};
}

Vec2 ScrollView::bottomPosition() const {
    return {inner_->getPositionX(), 0.f};
}

Vec2 ScrollView::topPosition() const {
    return {inner_->getPositionX(), getContentSize().height - getInnerContainerSize().height};
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(bottomPosition(), seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(topPosition(), seconds, attenuated);
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setInnerContainerPosition(bottomPosition());
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    setInnerContainerPosition(topPosition());
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    // Jumps at once; this also keeps a zero duration out of the division in update().
    if (seconds <= 0.f) {
        stopAutoScroll();
        setInnerContainerPosition(target);
        return;
    }
    // Starts from the current position, so a new scroll takes over smoothly from one under way.
    // The target is clamped here so that the motion does not reach the edge early and stall there.
    autoScroll_ = {true, inner_->getPosition(), clamped(target), seconds, 0.f, attenuated};
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!autoScroll_.active) return;
    autoScroll_.active = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    Widget::update(dt);
    if (!autoScroll_.active) return;
    // Capped at the duration so that the last step has t equal to 1 and lands on the target. An
    // attenuated scroll from -100 to 0 over 2 seconds stands at -12.5 after 1 second.
    autoScroll_.elapsed = std::min(autoScroll_.elapsed + dt, autoScroll_.duration);
    const float t = autoScroll_.elapsed / autoScroll_.duration;
    const float f = autoScroll_.attenuated ? easeOut(t) : t;
    setInnerContainerPosition(autoScroll_.from + (autoScroll_.to - autoScroll_.from) * f);
    if (t < 1.f) return;
    // Stopped before the callback runs, so a new scroll started from the callback is not cancelled
    // here.
    stopAutoScroll();
    if (eventCallback_) {
        // A copy, because the callback may replace eventCallback_ while it is running.
        const EventCallback callback = eventCallback_;
        callback(this, EventType::AutoScrollEnded);
    }
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    // An accepted touch takes over from a timed scroll, which then ends without an AutoScrollEnded
    // event.
    stopAutoScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    // Both points are converted before subtracting, so the content keeps up with the finger even
    // when the view is scaled or rotated.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    const Vec2 step{scrollsHorizontally() ? delta.x : 0.f, scrollsVertically() ? delta.y : 0.f};
    setInnerContainerPosition(inner_->getPosition() + step);
}

void ScrollView::moved() {
    layoutScrollBars();
    if (eventCallback_) {
        const EventCallback callback = eventCallback_;
        callback(this, EventType::Scrolling);
    }
}

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::Vertical || direction_ == Direction::Both;
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::Horizontal || direction_ == Direction::Both;
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBarEnabled_ = enabled;
    layoutScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    verticalBar_->setColor(color);
    horizontalBar_->setColor(color);
}

void ScrollView::setScrollBarWidth(float width) {
    scrollBarWidth_ = std::max(0.f, width);
    layoutScrollBars();
}

void ScrollView::layoutScrollBars() {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    const Vec2 at = inner_->getPosition();
    // Each bar is as long, relative to the view, as the view is relative to the content, and
    // travels along the edge as the content scrolls.
    const bool vertical = scrollBarEnabled_ && scrollsVertically() && inner.height > view.height;
    verticalBar_->setVisible(vertical);
    if (vertical) {
        // A view of 300 over content of 600 gives a bar 150 long. The lower limit of twice the
        // bar's width keeps it from shrinking to a sliver over very long content.
        const float length =
            std::max(view.height * view.height / inner.height, 2.f * scrollBarWidth_);
        // Runs from 0 at the top of the content to 1 at the bottom. In the same example y -300
        // gives 0 and places the bar at 150, touching the view's top; y 0 gives 1 and places it at
        // 0.
        const float fromTop = (at.y - (view.height - inner.height)) / (inner.height - view.height);
        verticalBar_->setContentSize({scrollBarWidth_, length});
        verticalBar_->setPosition(
            {view.width - scrollBarWidth_ - kBarMargin, (view.height - length) * (1.f - fromTop)});
    }
    const bool horizontal = scrollBarEnabled_ && scrollsHorizontally() && inner.width > view.width;
    horizontalBar_->setVisible(horizontal);
    if (horizontal) {
        const float length = std::max(view.width * view.width / inner.width, 2.f * scrollBarWidth_);
        // The container's x goes from 0 down to the view's width minus the content's, so the sign
        // is turned to get 0 at the left and 1 at the right.
        const float fromLeft = -at.x / (inner.width - view.width);
        horizontalBar_->setContentSize({length, scrollBarWidth_});
        horizontalBar_->setPosition({(view.width - length) * fromLeft, kBarMargin});
    }
}

} // namespace pond::ui
