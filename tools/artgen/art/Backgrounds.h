#pragma once

#include "../Art.h"

#include <vector>

namespace artgen {

// The run's sky and scrolling layers ("01_static.png" .. "05_rightpart.png") and the menu's
// layers ("bg_02.png" .. "bg_04_rightpart.png"). Each scrolling layer repeats seamlessly.
std::vector<Frame> drawBackgrounds();

} // namespace artgen
