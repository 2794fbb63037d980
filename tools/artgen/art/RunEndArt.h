#pragma once

#include "../Art.h"

#include <vector>

namespace artgen {

// The pictures of the results and new rank dialogs, added to the "results_dialog" sheet: the
// results panel, balance plate, time-up banner, score and best-score glows, the distance icon,
// the rank-up rays and the trumpet.
std::vector<Frame> drawRunEndPictures();

} // namespace artgen
