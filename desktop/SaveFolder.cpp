/*
 * Works out where the settings file goes, and creates its folder on request. DefaultStorePath
 * gathers the environment's values and SaveFolderFor chooses from them alone, without touching the
 * disk. An empty path passes through both as the sign that no home was found.
 */
#include "SaveFolder.h"

#include <pond/base/Log.h>

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace shell {

namespace {

constexpr const char* kGameFolder = "dorvanel";
constexpr const char* kStoreFile = "settings.db";

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// HOME, or the password database's home when HOME is unset or empty.
const char* HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    // The entry is in static storage that a later getpwuid call may overwrite, so the pointer is
    // for immediate use.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

} // namespace

std::filesystem::path SaveFolderFor(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kGameFolder;
    if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    return {};
}

std::filesystem::path DefaultStorePath(bool createFolder) {
    const std::filesystem::path folder = SaveFolderFor(std::getenv("XDG_DATA_HOME"), HomeFolder());
    if (folder.empty()) {
        pond::logWarning("no home folder: settings are kept for this session only");
        return {};
    }
    if (!createFolder) return folder / kStoreFile;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is only logged: a path that comes back is no proof that its folder exists.
    if (error)
        pond::logWarning("cannot create the save folder " + folder.string() + ": " +
                         error.message());
    return folder / kStoreFile;
}

} // namespace shell
