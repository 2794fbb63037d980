#pragma once

#include <pond/base/Geometry.h>

#include <ostream>

namespace testing {

// The window shapes a layout must hold on: 4:3 to 21:9, and a very wide, low window.
struct ScreenShape {
    const char* name;
    pond::Size frame; // pixels
};

inline constexpr ScreenShape kScreenShapes[] = {
    {"4_3_at_1024x768", {1024.f, 768.f}},    {"16_9_at_1136x640", {1136.f, 640.f}},
    {"20_9_at_2400x1080", {2400.f, 1080.f}}, {"21_9_at_2560x1080", {2560.f, 1080.f}},
    {"4_1_at_2000x500", {2000.f, 500.f}},
};

inline void PrintTo(const ScreenShape& shape, std::ostream* os) {
    *os << shape.name;
}

} // namespace testing
