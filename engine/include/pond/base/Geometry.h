/*
 * Supplies the plain float value types for 2D layout and the affine maths that carries points and
 * rectangles between coordinate spaces. Rect is built from Vec2 and Size, and AffineTransform
 * moves points with apply, chains spaces with operator* and goes back with inverse. Nothing here
 * allocates or shares state, and operations return new values except the compound assignments.
 * Equality is an exact float comparison, so results reached by different arithmetic may compare
 * unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace pond {

// 2D vector in design units (also used for anchors and normalised positions).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        const float l = length();
        // The guard avoids dividing by zero: a zero vector comes back as zero, not NaN. For (3, 4)
        // the length is 5 and the result (0.6, 0.8).
        return l > 0.f ? *this / l : Vec2{};
    }
    static constexpr Vec2 zero() { return {}; }
};

// Width and height in design units.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    // One side at or below zero is enough, so a 10 by 0 size is empty, as is one with a negative
    // side.
    constexpr bool empty() const { return width <= 0.f || height <= 0.f; }
};

// Axis-aligned rectangle: origin is the bottom-left corner (y grows upward).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Closed containment: points on the edge are inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Closed intersection: rectangles that share an edge intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it. The strict comparisons are what let
        // touching edges count.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // An empty rectangle is not skipped: its origin still stretches the result. A default Rect
    // joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
    Rect unionWith(const Rect& r) const {
        const float minX = std::min(getMinX(), r.getMinX());
        const float minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX());
        const float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

// Rotation as a unit quaternion (kept for document values; the 2D tree uses degrees).
struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;
    constexpr bool operator==(const Quaternion&) const = default;
};

// 2D affine transform: [a c tx; b d ty]. Maps node space to parent (or world) space.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    constexpr Vec2 apply(const Vec2& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this ∘ other: first other, then this.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        // Order matters. Translation by 10 times a scale of 2 sends x = 3 to 6, then 16; with the
        // operands swapped it gives 26.
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as a zero scale, has no inverse; the caller
        // gets identity, with no signal of failure.
        if (det == 0.f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is the original one sent through the inverted linear part and negated. With a
        // = 2, d = 4, tx = 10, ty = 20, it is (-5, -5), so (12, 24) maps back to (1, 1).
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    // Scales and mirrorings pass, but a quarter turn does not, since its b and c are non-zero.
    constexpr bool isAxisAligned() const { return b == 0.f && c == 0.f; }
    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) {
        return {1.f, 0.f, 0.f, 1.f, x, y};
    }
};

// Maps all four corners because rotation or mirroring can make any of them the extreme one. A
// quarter turn counter-clockwise takes (0, 0, 4, 2) to (-2, 0, 2, 4).
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace pond
