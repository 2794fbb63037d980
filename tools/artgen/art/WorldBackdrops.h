#pragma once

#include "../Art.h"

#include <vector>

namespace artgen {

// The run's backdrop of world 2 and later (the first world's is in Backgrounds.h): its sky
// "sky_<n>.png" (half size, shown doubled), the far and middle layers "far_<n>.png" and
// "mid_<n>.png", and the near layer in two halves, "near_<n>.png" and "near_<n>_rightpart.png".
// Each scrolling layer repeats seamlessly.
std::vector<Frame> drawWorldBackdrop(int world);

} // namespace artgen
