#pragma once

#include "../Art.h"

#include <vector>

namespace artgen {

// Frame sizes and where the frog's feet touch the ground in them (pixels from the top).
inline constexpr int kFrogFrame = 160;
inline constexpr int kFrogBaseline = kFrogFrame / 2 + 62;   // the run's collider bottom
inline constexpr int kMenuFrogFrame = 260;
inline constexpr int kMenuFrogBaseline = 250;
inline constexpr double kMenuFrogScale = 1.75;

// "char_default", "char_02" .. "char_07": every run animation of every skin.
std::vector<SheetArt> drawFrogSheets();
// "mm_char_default" .. "mm_char_07": the menu frog's loop "mm_00000.png" .. "mm_00030.png".
std::vector<SheetArt> drawMenuFrogSheets();

} // namespace artgen
