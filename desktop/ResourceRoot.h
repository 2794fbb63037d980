#pragma once

#include <filesystem>
#include <vector>

namespace shell {

// Where an installation keeps its assets, in the order they are tried: beside the executable,
// the build tree's layout (exe in desktop/, assets one up), the share folder of the prefix the
// executable is in, then the share folder of the prefix the build was configured to install to.
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exeDir);

// The first candidate that is a folder, or the first one when none is (so messages name a path).
std::filesystem::path FindAssetsRoot(const std::filesystem::path& exeDir);

// The folder of the running executable.
std::filesystem::path ExecutableDir();

} // namespace shell
