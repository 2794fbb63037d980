#pragma once

#include <pond/platform/FileUtils.h>

#include <cstdlib>
#include <filesystem>

// The build's assets, found by the tests as the game finds them.
namespace testing {

// DORVANEL_ASSETS when it is set (ctest sets it), otherwise the folder this build writes.
inline std::filesystem::path AssetsDir() {
    const char* const fromEnvironment = std::getenv("DORVANEL_ASSETS");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return DORVANEL_ASSETS_DIR;
}

// Files looked up under the assets folder, in data/ and then in textures/sd/, as the game does.
inline void UseGameAssets() {
    pond::FileUtils& files = pond::FileUtils::getInstance();
    files.setResourceRoot(AssetsDir().string());
    files.setSearchPaths({"data", "textures/sd"});
}

} // namespace testing
