/*
 * Draws a picture stretched to any box as a grid of up to nine quads, so that its corners keep
 * their size while the edges and middle stretch. Setting a frame stores it with its cap insets and
 * resets the content size; drawing then cuts the picture and the box into three spans along each
 * axis and adds one textured quad for each cell that isn't empty. A sprite without a frame draws
 * nothing.
 */
#include "pond/render/Scale9Sprite.h"

#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/scene/DrawList.h"

#include <algorithm>

namespace pond::ui {

namespace {

// Three spans along one axis: source cut points and destination cut points.
struct Spans {
    float source[4];
    float dest[4];
};

// The outer spans keep their source length and the middle takes the rest: a 30 long picture with
// caps at 10 and 20, drawn 100 long, gets cuts 0, 10, 90, 100. At a target of 10 the ends no
// longer fit, so both shrink by half and the cuts become 0, 5, 5, 10, with an empty middle.
Spans spans(float pictureLength, float capStart, float capEnd, float targetLength) {
    float first = std::clamp(capStart, 0.f, pictureLength);
    // Clamping from first rather than 0 keeps the cut points in order even when the insets reach
    // outside the picture.
    float last = std::clamp(capEnd, first, pictureLength);
    Spans s{{0.f, first, last, pictureLength}, {}};
    float lead = first, trail = pictureLength - last;
    if (lead + trail > targetLength && lead + trail > 0.f) {
        const float shrink = targetLength / (lead + trail);
        lead *= shrink;
        trail *= shrink;
    }
    s.dest[0] = 0.f;
    s.dest[1] = lead;
    s.dest[2] = std::max(lead, targetLength - trail);
    s.dest[3] = std::max(targetLength, lead + trail);
    return s;
}

} // namespace

Scale9Sprite* Scale9Sprite::create() { return pond::create<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // A missing frame is only logged: the caller still gets a sprite, one that stays blank until a
    // frame is set.
    if (frame == nullptr) logWarning("sprite frame not found: " + frameName);
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame, capInsets);
    return sprite;
}

bool Scale9Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame;
    capInsets_ = capInsets;
    // This replaces any size set before, so a stretched size must be set after the frame. A null
    // frame leaves the size as it was.
    if (frame) setContentSize(frame->getRect().size);
}

Rect Scale9Sprite::centre() const {
    const Size picture = getOriginalSize();
    // Default insets mean the middle third: a 30 by 60 picture gives {10, 20, 10, 20}.
    if (capInsets_ == Rect{}) return {picture.width / 3.f, picture.height / 3.f, picture.width / 3.f,
                                      picture.height / 3.f};
    return capInsets_;
}

void Scale9Sprite::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    if (!frame_ || color.a == 0) return;
    const Size picture = getOriginalSize();
    const Size& size = getContentSize();
    const Rect c = centre();
    const Spans across = spans(picture.width, c.getMinX(), c.getMaxX(), size.width);
    // Rows from the picture's top (image rows) and, in node space, from the box's top down.
    const Spans down = spans(picture.height, c.getMinY(), c.getMaxY(), size.height);
    const Rect& stored = frame_->getRect();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = frame_->getTexture();
    command.color = color;
    command.axisAligned = toWorld.isAxisAligned() && !frame_->isRotated();
    command.sourceRotated = frame_->isRotated();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float sx0 = across.source[column], sx1 = across.source[column + 1];
            const float sy0 = down.source[row], sy1 = down.source[row + 1];
            const float dx0 = across.dest[column], dx1 = across.dest[column + 1];
            // Spans run downwards but node y runs up, hence the subtraction: in a box 100 high,
            // cuts 0 and 10 give top 100 and bottom 90.
            const float top = size.height - down.dest[row], bottom = size.height - down.dest[row + 1];
            // Skips cells without area, such as a border with a zero inset or a middle squeezed
            // out by a small box.
            if (sx1 <= sx0 || sy1 <= sy0 || dx1 <= dx0 || top <= bottom) continue;
            // A picture stored turned: its point (x, y) lies at (height - y, x) of the footprint.
            command.source = frame_->isRotated()
                ? Rect{stored.getMinX() + picture.height - sy1, stored.getMinY() + sx0, sy1 - sy0, sx1 - sx0}
                : Rect{stored.getMinX() + sx0, stored.getMinY() + sy0, sx1 - sx0, sy1 - sy0};
            // The backend expects this corner order: bottom-left, bottom-right, top-left,
            // top-right.
            command.corners[0] = toWorld.apply({dx0, bottom});
            command.corners[1] = toWorld.apply({dx1, bottom});
            command.corners[2] = toWorld.apply({dx0, top});
            command.corners[3] = toWorld.apply({dx1, top});
            list.add(command);
        }
    }
}

} // namespace pond::ui
