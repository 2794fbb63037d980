#pragma once

#include "Options.h"

#include <optional>

namespace shell {

// Runs the game in a resizable window until it ends or the window closes; the exit status, or
// nothing when no window can be opened here (no display), so the caller can fall back.
std::optional<int> RunWindow(const Options& options);

} // namespace shell
