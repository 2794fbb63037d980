#pragma once

#include <string_view>

namespace pond {

// One line on stderr, prefixed with the engine's tag; used for the "one clear line" on bad data.
void logWarning(std::string_view message);
// Debug output under a tag; silent unless POND_DEBUG is set in the environment.
void logDebug(std::string_view tag, std::string_view message);

} // namespace pond
