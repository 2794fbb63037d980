#pragma once

#include <filesystem>

namespace artgen {

// Copies the game's fonts from the system's font packages into `dir` (data/fonts):
// DejaVuSans.ttf and DejaVuSans-Bold.ttf (Latin, Cyrillic), ipag.ttf (Japanese),
// NanumGothic.ttf and NanumGothicBold.ttf (Korean). A Failure names a missing font and the
// package that brings it.
void copyFonts(const std::filesystem::path& dir);

} // namespace artgen
