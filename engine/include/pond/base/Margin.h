#pragma once

namespace pond::ui {

// Space kept free inside a box, in design units.
struct Margin {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    constexpr bool operator==(const Margin&) const = default;
};

} // namespace pond::ui
