#pragma once

#include <filesystem>

namespace shell {

// The folder the player's settings live in, from the values of XDG_DATA_HOME and HOME (null
// when unset): "$XDG_DATA_HOME/dorvanel" when that is an absolute path, else
// "$HOME/.local/share/dorvanel"; empty when neither gives an absolute path. An empty or
// relative XDG_DATA_HOME counts as unset, as the base-directory rules say.
std::filesystem::path SaveFolderFor(const char* xdgDataHome, const char* home);

// The settings file in this user's save folder, the folder created when missing unless
// `createFolder` is false; empty when there is no home to put it in (one line on stderr).
std::filesystem::path DefaultStorePath(bool createFolder = true);

} // namespace shell
