#pragma once

namespace ui {

// Edge or centre alignment as bits, so one integer holds one horizontal and one vertical value.
enum class AlignmentHorizontal : int { None = 0, LEFT = 1, RIGHT = 2, CENTER = 4 };
enum class AlignmentVertical : int { None = 0, TOP = 8, BOTTOM = 16, CENTER = 64 };

constexpr int kHorizontalMask = 7;
constexpr int kVerticalMask = 88;

} // namespace ui
