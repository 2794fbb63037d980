/*
 * Computes node positions from content sizes, anchors and alignment. The row and column layouts
 * place a list of items inside their owner's box, while Align places its own owner inside that
 * node's parent. A layout adopts parentless items when it is added and positions them on entering
 * the scene. Setting items or alignment only stores them, so a later change shows after the next
 * evaluate.
 */
#include "ui/Layouts.h"

#include <pond/base/Create.h>

namespace ui {

namespace {


// Sum of the visible items' widths (or heights), with spacing between them.
float visibleExtent(const pond::RefVector<pond::Node>& items, float spacing, bool horizontal) {
    float total = 0.f;
    int visible = 0;
    for (const auto& item : items) {
        if (!item->isVisible()) continue;
        const pond::Size size = item->getContentSize();
        total += horizontal ? size.width : size.height;
        ++visible;
    }
    // Gaps lie only between visible items: three items 100 wide with spacing 10 take 320. The test
    // also keeps an empty list at 0 rather than minus one spacing.
    if (visible > 1) total += float(visible - 1) * spacing;
    return total;
}

} // namespace

void LayoutBase::setAlignment(int bits) {
    // Each mask keeps one axis of the combined integer: 17 splits into 1 (LEFT) and 16 (BOTTOM).
    horizontal_ = static_cast<AlignmentHorizontal>(bits & kHorizontalMask);
    vertical_ = static_cast<AlignmentVertical>(bits & kVerticalMask);
}

void LayoutBase::setItems(const pond::RefVector<pond::Node>& items) {
    if (&items == &items_) return;
    items_ = items;
}

// An item that already has a parent stays under it, though evaluate still positions it.
void LayoutBase::onAdd() {
    for (const auto& item : items_)
        if (item->getParent() == nullptr) getOwner()->addChild(item.get());
}

void LayoutBase::onEnter() { evaluate(); }

HorizontalLayout* HorizontalLayout::create() { return pond::create<HorizontalLayout>(); }

void HorizontalLayout::evaluate() {
    const pond::Node* owner = getOwner();
    if (owner == nullptr) return;
    const pond::Size box = owner->getContentSize();
    const float total = visibleExtent(items_, spacing_, true);
    // x is the left edge of the next item. Any value but LEFT or RIGHT, None included, centres the
    // row and ignores the margins: in a box 400 wide, two items of 100 with spacing 20 total 220,
    // so they start at 90 and 210.
    float x = horizontal_ == AlignmentHorizontal::LEFT    ? margin_.left
              : horizontal_ == AlignmentHorizontal::RIGHT ? box.width - margin_.right - total
                                                          : (box.width - total) * 0.5f;
    for (const auto& item : items_) {
        // Hidden items keep their old position and leave no gap, matching the total above.
        if (!item->isVisible()) continue;
        const pond::Size size = item->getContentSize();
        const pond::Vec2 anchor = item->getAnchorPoint();
        const float y = vertical_ == AlignmentVertical::TOP ? box.height - margin_.top - size.height * anchor.y
                        : vertical_ == AlignmentVertical::BOTTOM ? margin_.bottom + size.height * anchor.y
                                                                 : box.height * 0.5f;
        item->setPosition({x + size.width * anchor.x, y});
        x += size.width + spacing_;
    }
}

VerticalLayout* VerticalLayout::create() { return pond::create<VerticalLayout>(); }

void VerticalLayout::evaluate() {
    const pond::Node* owner = getOwner();
    if (owner == nullptr) return;
    const pond::Size box = owner->getContentSize();
    const float total = visibleExtent(items_, spacing_, false);
    // y is the top edge of the next item and moves downwards. Centring uses the space between the
    // margins: box height 300, top margin 20, bottom margin 40 and total 100 give 40 + 340 / 2 =
    // 210, so the column fills 210 down to 110, around the middle of 40 to 280.
    float y = vertical_ == AlignmentVertical::BOTTOM ? margin_.bottom + total
              : vertical_ == AlignmentVertical::TOP
                  ? box.height - margin_.top
                  : margin_.bottom + (box.height - margin_.top - margin_.bottom + total) * 0.5f;
    for (const auto& item : items_) {
        if (!item->isVisible()) continue;
        const pond::Size size = item->getContentSize();
        const pond::Vec2 anchor = item->getAnchorPoint();
        const float x = horizontal_ == AlignmentHorizontal::LEFT ? margin_.left + size.width * anchor.x
                        : horizontal_ == AlignmentHorizontal::RIGHT
                            ? box.width - margin_.right - size.width * anchor.x
                            : box.width * 0.5f;
        item->setPosition({x, y - size.height * anchor.y});
        y -= size.height + spacing_;
    }
}

Align* Align::create() { return pond::create<Align>(); }

void Align::align() {
    pond::Node* node = getOwner();
    // The parent's size is the reference box, so a node without a parent is left alone.
    if (node == nullptr || node->getParent() == nullptr) return;
    const pond::Size parent = node->getParent()->getContentSize();
    const pond::Size size = node->getContentSize();
    const pond::Vec2 anchor = node->getAnchorPoint();
    float x = 0.f;
    float y = 0.f;
    // The offset pushes inwards from the chosen edge, and centring ignores it. RIGHT with parent
    // width 400, offset 10, node width 100 and anchor 0.5 gives 400 - 10 - 50 = 340, which puts
    // the right edge at 390.
    switch (horizontal_) {
    case AlignmentHorizontal::LEFT: x = offset_.x + size.width * anchor.x; break;
    case AlignmentHorizontal::CENTER: x = parent.width * 0.5f + size.width * (anchor.x - 0.5f); break;
    case AlignmentHorizontal::RIGHT: x = parent.width - offset_.x + size.width * (anchor.x - 1.f); break;
    case AlignmentHorizontal::None: break;
    }
    switch (vertical_) {
    case AlignmentVertical::TOP: y = parent.height - offset_.y + size.height * (anchor.y - 1.f); break;
    case AlignmentVertical::CENTER: y = parent.height * 0.5f + size.height * (anchor.y - 0.5f); break;
    case AlignmentVertical::BOTTOM: y = offset_.y + size.height * anchor.y; break;
    // None yields 0 on its axis, not the node's present coordinate, because both are written
    // together below.
    case AlignmentVertical::None: break;
    }
    node->setPosition({x, y});
}

} // namespace ui
