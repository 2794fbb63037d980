#pragma once

#include <filesystem>
#include <vector>

namespace shell {

// Where an installation keeps its assets, relative to the executable's folder, in the order
// they are tried: beside it, the build tree's layout (exe in desktop/, assets one up), then the
// install prefix's share folder.
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exeDir);

// The first candidate that is a folder, or the first one when none is (so messages name a path).
std::filesystem::path FindAssetsRoot(const std::filesystem::path& exeDir);

// The folder of the running executable.
std::filesystem::path ExecutableDir();

} // namespace shell
