#pragma once

#include <filesystem>

namespace artgen {

// Copies the game's Latin and Cyrillic fonts from the system's font package into `dir`
// (data/fonts): DejaVuSans.ttf and DejaVuSans-Bold.ttf. A Failure names a missing font and the
// package that brings it. (The build cuts the Japanese and Korean faces from Noto Sans CJK.)
void copyFonts(const std::filesystem::path& dir);

} // namespace artgen
