/*
 * Lets GoogleTest print the engine's points, sizes, rectangles and colours in readable form, and
 * compares geometry with a tolerance. The PrintTo overloads sit in namespace pond because
 * GoogleTest finds them by argument-dependent lookup on the value's type. Near and Inside return
 * an AssertionResult for use in EXPECT_TRUE, so a failure shows both values, and the rectangle
 * checks build their messages through those same printers.
 */
#pragma once

#include <pond/base/Color.h>
#include <pond/base/Geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Readable failures for the engine's value types, and near-equality for floats.
namespace pond {

inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[" << r.origin.x << ", " << r.origin.y << " | " << r.size.width << " x "
        << r.size.height << "]";
}
// The channels are cast to int because a byte-sized value would be streamed as a character.
inline void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

} // namespace pond

namespace testing {

// Each axis is compared on its own and the limit counts as near: x of 1.0005 against 1 passes at
// the default 0.001. A NaN coordinate fails.
inline AssertionResult Near(const pond::Vec2& actual, const pond::Vec2& expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return AssertionSuccess();
    return AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within "
                              << tolerance << " of (" << expected.x << ", " << expected.y << ")";
}

inline AssertionResult Near(const pond::Rect& actual, const pond::Rect& expected, float tolerance = 1e-3f) {
    const auto close = [&](float a, float b) { return std::fabs(a - b) <= tolerance; };
    // Origin and size are checked separately, so a far edge may be off by up to twice the
    // tolerance.
    if (close(actual.origin.x, expected.origin.x) && close(actual.origin.y, expected.origin.y) &&
        close(actual.size.width, expected.size.width) && close(actual.size.height, expected.size.height))
        return AssertionSuccess();
    AssertionResult failure = AssertionFailure();
    failure << PrintToString(actual) << " is not within " << tolerance << " of "
            << PrintToString(expected);
    return failure;
}

// Whether `inner` lies wholly inside `outer` (edges may touch, within `tolerance`).
inline AssertionResult Inside(const pond::Rect& inner, const pond::Rect& outer,
                              float tolerance = 1e-3f) {
    // The tolerance widens all four sides of the outer box: with its left edge at 0, an inner edge
    // at -0.0005 still passes.
    if (inner.getMinX() >= outer.getMinX() - tolerance &&
        inner.getMaxX() <= outer.getMaxX() + tolerance &&
        inner.getMinY() >= outer.getMinY() - tolerance &&
        inner.getMaxY() <= outer.getMaxY() + tolerance)
        return AssertionSuccess();
    return AssertionFailure() << PrintToString(inner) << " is not inside " << PrintToString(outer);
}

} // namespace testing
