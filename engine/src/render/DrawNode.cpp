/*
 * Records lines and solid rectangles in the node's own space and turns them into draw commands
 * each time the node is drawn. The draw*** calls append to shapes_, and draw walks that list in
 * order, so later shapes are added after earlier ones. Tinting and the transform are applied per
 * draw, which leaves the stored shapes unchanged.
 */
#include "pond/render/DrawNode.h"

#include "pond/base/Create.h"
#include "pond/scene/DrawList.h"

#include <algorithm>

namespace pond {

namespace {

// Scales by b / 255, rounded to nearest: 255 leaves the other factor as it is, and 200 with 128
// gives 25727 / 255 = 100.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127u) / 255u);
}

Color4B tinted(const Color4B& shape, const Color4B& node) {
    return {multiply(shape.r, node.r), multiply(shape.g, node.g), multiply(shape.b, node.b),
            multiply(shape.a, node.a)};
}

} // namespace

DrawNode* DrawNode::create() { return pond::create<DrawNode>(); }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4B& color, float width) {
    // A negative width is stored as 0.
    shapes_.push_back({false, from, to, color, std::max(width, 0.f)});
}

// Four separate lines, each starting where the one before ended, so the outline closes at origin.
void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4B& color) {
    drawLine(origin, {dest.x, origin.y}, color);
    drawLine({dest.x, origin.y}, dest, color);
    drawLine(dest, {origin.x, dest.y}, color);
    drawLine({origin.x, dest.y}, origin, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4B& color) {
    shapes_.push_back({true, origin, dest, color, 0.f});
}

void DrawNode::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    for (const Shape& shape : shapes_) {
        DrawCommand command;
        command.color = tinted(shape.color, color);
        // A shape whose combined alpha rounds to 0 adds no command.
        if (command.color.a == 0) continue;
        if (shape.solid) {
            // The two points may be any opposite corners; sorting them gives the quad a fixed
            // corner order.
            const float x0 = std::min(shape.a.x, shape.b.x), x1 = std::max(shape.a.x, shape.b.x);
            const float y0 = std::min(shape.a.y, shape.b.y), y1 = std::max(shape.a.y, shape.b.y);
            command.kind = DrawCommand::Kind::Quad;
            command.corners[0] = toWorld.apply({x0, y0});
            command.corners[1] = toWorld.apply({x1, y0});
            command.corners[2] = toWorld.apply({x0, y1});
            command.corners[3] = toWorld.apply({x1, y1});
            command.axisAligned = toWorld.isAxisAligned();
        } else {
            command.kind = DrawCommand::Kind::Line;
            // Only the end points are transformed; the width is passed on as it was given.
            command.from = toWorld.apply(shape.a);
            command.to = toWorld.apply(shape.b);
            command.lineWidth = shape.width;
        }
        list.add(command);
    }
}

} // namespace pond
