/*
 * Shared helpers with which widgets create, measure, stretch, swap and crop their image nodes. A
 * null renderer stands for "no image" and is accepted wherever a renderer or replacement is passed
 * in, so callers need no checks of their own.
 */
#include "ui/Renderers.h"

#include "pond/base/Log.h"
#include "pond/render/Scale9Sprite.h"
#include "pond/render/Sprite.h"

#include <algorithm>

namespace pond::detail {

Node* makeFrameRenderer(const std::string& frameName, bool scale9, const Rect& capInsets) {
    if (frameName.empty()) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logWarning("widget image not found: " + frameName);
        return nullptr;
    }
    if (scale9) return ui::Scale9Sprite::createWithSpriteFrame(frame, capInsets);
    return Sprite::createWithSpriteFrame(frame);
}

Size naturalSize(const Node* renderer) {
    // The cast of a null pointer gives null, so a null renderer falls through to the zero size
    // below.
    if (const auto* nine = dynamic_cast<const ui::Scale9Sprite*>(renderer))
        return nine->getOriginalSize();
    return renderer ? renderer->getContentSize() : Size{};
}

void stretchTo(Node* renderer, const Size& size) {
    if (auto* nine = dynamic_cast<ui::Scale9Sprite*>(renderer)) nine->setPreferredSize(size);
}

void replaceChild(Node* owner, Node*& slot, Node* replacement, int z) {
    // The old child must go before the slot is overwritten, as the slot is what identifies it. A
    // null replacement leaves the slot empty.
    if (slot) owner->removeChild(slot);
    slot = replacement;
    if (slot) owner->addChild(slot, z);
}

SpriteFrame* cropFromLeft(const SpriteFrame* frame, float fraction) {
    const float kept = std::clamp(fraction, 0.f, 1.f);
    const Rect& rect = frame->getRect();
    // A rotated picture's left edge lies along the top of its footprint, so in both cases the
    // cut keeps the rectangle's origin and shortens its width.
    const Rect cut{rect.origin, Size{rect.size.width * kept, rect.size.height}};
    // The zero offset and the cut's own size as original size make the result untrimmed: a quarter
    // of a 200x20 picture is a complete 50x20 frame.
    return SpriteFrame::create(frame->getTexture(), cut, frame->isRotated(), Vec2{}, cut.size);
}

} // namespace pond::detail
