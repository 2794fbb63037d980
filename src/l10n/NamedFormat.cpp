/*
 * Fills one named integer into a pattern known only at run time, and returns the pattern itself
 * when fmt rejects it.
 */
#include "l10n/NamedFormat.h"

#include <pond/base/Log.h>

#include <fmt/format.h>

namespace l10n {

std::string FormatNamed(const std::string& text, const char* name, int value) {
    try {
        // fmt::runtime skips the compile-time check of the pattern, so an unclosed brace, or a
        // placeholder with a name other than the one passed, throws format_error here.
        return fmt::format(fmt::runtime(text), fmt::arg(name, value));
    } catch (const fmt::format_error& error) {
        pond::logWarning("the text \"" + text + "\" is not a valid pattern (" + error.what() +
                         "); shown unformatted");
        return text;
    }
}

} // namespace l10n
