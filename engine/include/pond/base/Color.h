#pragma once

#include <cstdint>

namespace pond {

// Colours as bytes, the way nodes and documents carry them.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t rIn, std::uint8_t gIn, std::uint8_t bIn, std::uint8_t aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    constexpr Color4B(const Color3B& c, std::uint8_t aIn) : r(c.r), g(c.g), b(c.b), a(aIn) {}
    constexpr bool operator==(const Color4B&) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// Floating colour for particle definitions (0..1 per channel).
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F&) const = default;
};

// How a draw combines with what is below it.
enum class BlendMode { Normal, Additive };

// Source and destination factors as the GL-style constants documents use.
struct BlendFunc {
    unsigned src = 1;       // ONE
    unsigned dst = 0x0303;  // ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alphaPremultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc alphaNonPremultiplied() { return {0x0302, 0x0303}; }
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
    constexpr BlendMode mode() const { return dst == 1 ? BlendMode::Additive : BlendMode::Normal; }
};

} // namespace pond
