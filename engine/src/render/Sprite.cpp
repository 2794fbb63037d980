/*
 * Turns a picture, a named frame or a frame object into a sprite's current frame and draws it as
 * one textured quad. The texture and name setters all end in setSpriteFrame(SpriteFrame*), which
 * also sizes the node, and draw reads that frame on each call. The animation hooks let Animate
 * reach sprites through plain Node and Ref pointers.
 */
#include "pond/render/Sprite.h"

#include "pond/actions/Animate.h"
#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/scene/DrawList.h"

namespace pond {

namespace render_detail {

void installAnimationHooks() {
    // The static's initializer runs once, so both Sprite::init and the SpriteFrameCache
    // constructor can call this, whichever comes first.
    static const bool installed = [] {
        Animate::setFrameApplier([](Node* node, Ref* frame) {
            auto* sprite = dynamic_cast<Sprite*>(node);
            auto* spriteFrame = dynamic_cast<SpriteFrame*>(frame);
            if (sprite && spriteFrame) sprite->setSpriteFrame(spriteFrame);
        });
        Animate::setFrameReader([](Node* node) -> Ref* {
            auto* sprite = dynamic_cast<Sprite*>(node);
            return sprite ? sprite->getSpriteFrame() : nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace render_detail

Sprite* Sprite::create() { return pond::create<Sprite>(); }

Sprite* Sprite::create(const std::string& imageFile) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(imageFile);
    return sprite;
}

// An unknown name still yields a sprite, just one without a frame, so a non-null result does not
// prove the frame was found.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(ImageTexture* texture) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

bool Sprite::init() {
    render_detail::installAnimationHooks();
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // Clearing the frame leaves the content size as it was.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) logWarning("sprite frame not found: " + frameName);
    setSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& imageFile) {
    setTexture(TextureCache::getInstance().addImage(imageFile));   // the cache warns when missing
}

void Sprite::setTexture(ImageTexture* texture) {
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    // A whole picture becomes an unrotated, untrimmed frame that starts at the texture's origin.
    setSpriteFrame(SpriteFrame::create(texture, Rect{Vec2{}, texture->getContentSize()}));
}

void Sprite::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    if (!frame_ || color.a == 0) return;
    const Size& original = frame_->getOriginalSize();
    const Size& size = frame_->getRect().size;
    // A trimmed picture sits inside its original by its offset from the centre.
    const float left = (original.width - size.width) * 0.5f + frame_->getOffset().x;
    const float bottom = (original.height - size.height) * 0.5f + frame_->getOffset().y;
    float x0 = left, x1 = left + size.width, y0 = bottom, y1 = bottom + size.height;
    // Flipping mirrors the picture's corners inside the content box.
    if (flippedX_) {
        // A span of 35 to 75 in a width of 100 becomes 65 to 25. x0 now exceeds x1, and since the
        // corner order below stays fixed, the image comes out mirrored.
        x0 = original.width - x0;
        x1 = original.width - x1;
    }
    if (flippedY_) {
        y0 = original.height - y0;
        y1 = original.height - y1;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = frame_->getTexture();
    command.blend = blend_.mode();
    command.corners[0] = toWorld.apply({x0, y0});
    command.corners[1] = toWorld.apply({x1, y0});
    command.corners[2] = toWorld.apply({x0, y1});
    command.corners[3] = toWorld.apply({x1, y1});
    command.source = frame_->getFootprint();
    command.sourceRotated = frame_->isRotated();
    command.color = color;
    command.axisAligned = toWorld.isAxisAligned() && !frame_->isRotated();
    list.add(command);
}

} // namespace pond
