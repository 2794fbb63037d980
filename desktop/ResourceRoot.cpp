/*
 * Finds the assets folder by testing a fixed list of places built from the executable's folder,
 * and takes file-system failures as error codes instead of exceptions.
 */
#include "ResourceRoot.h"

#include <system_error>

namespace shell {

std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exeDir) {
    return {exeDir / "assets", exeDir.parent_path() / "assets",
            exeDir.parent_path() / "share" / "dorvanel" / "assets", DORVANEL_INSTALLED_ASSETS};
}

std::filesystem::path FindAssetsRoot(const std::filesystem::path& exeDir) {
    const std::vector<std::filesystem::path> candidates = AssetCandidates(exeDir);
    for (const auto& candidate : candidates) {
        // A missing or unreadable candidate just yields false, so the code is dropped and the next
        // one is tried.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return candidates.front();
}

std::filesystem::path ExecutableDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the working directory cannot be read either, the result is an empty path.
    if (error) return std::filesystem::current_path(error);
    return exe.parent_path();
}

} // namespace shell
