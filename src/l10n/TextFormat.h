#pragma once

#include "l10n/LocalizationManager.h"

#include <fmt/format.h>

#include <string>

namespace l10n {

// The current language's text for `key` with its `{name}` fields filled from `args`
// (fmt::arg("name", value)). A text whose fields do not match the arguments (a slip in a
// translation) is shown as it stands rather than stopping the game.
template <class... Args> std::string trFormat(const char* key, const Args&... args) {
    const std::string text = tr(key);
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace l10n
