#pragma once

#include "Art.h"

#include <filesystem>
#include <vector>

namespace artgen {

// One PNG for review: every frame of every sheet on a checkerboard, scaled down to fit its
// cell, with its name under it and a title line per sheet.
void writeContactSheet(const std::filesystem::path& file, const std::vector<SheetArt>& sheets);

} // namespace artgen
