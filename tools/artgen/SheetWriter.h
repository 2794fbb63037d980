#pragma once

#include "Art.h"

#include <filesystem>
#include <vector>

namespace artgen {

inline constexpr int kSheetPadding = 2;
inline constexpr int kMaxSheetSide = 4096;

// Packs every sheet into one texture and writes <dir>/<sheet>.png and <dir>/<sheet>.plist,
// frames sorted by name. A Failure for an empty or duplicate sheet, duplicate or empty frames,
// or a sheet that does not fit into kMaxSheetSide x kMaxSheetSide.
void writeSheets(const std::filesystem::path& dir, const std::vector<SheetArt>& sheets);

// Writes each standalone image as <dir>/<name>; a Failure for duplicate names or names that
// are not plain "*.png" file names.
void writeStandaloneImages(const std::filesystem::path& dir, const std::vector<Frame>& images);

} // namespace artgen
