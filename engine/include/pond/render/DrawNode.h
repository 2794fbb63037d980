#pragma once

#include "pond/base/Color.h"
#include "pond/base/Geometry.h"
#include "pond/scene/Node.h"

#include <vector>

namespace pond {

// Lines and rectangles in the node's space, kept until cleared; used for debug drawing.
class DrawNode : public Node {
    friend Creator;

public:
    static DrawNode* create();

    void drawLine(const Vec2& from, const Vec2& to, const Color4B& color, float width = 1.f);
    // The outline of the rectangle with opposite corners `origin` and `dest`.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4B& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4B& color);
    void clear() { shapes_.clear(); }
    std::size_t getShapeCount() const { return shapes_.size(); }

    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;

protected:
    DrawNode() = default;

private:
    struct Shape {
        bool solid = false;
        Vec2 a, b;
        Color4B color;
        float width = 1.f;
    };
    std::vector<Shape> shapes_;
};

} // namespace pond
