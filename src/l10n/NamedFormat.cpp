/*
 * Fills named integer fields in a text; both FormatNamed overloads wrap their values with fmt::arg
 * and share one helper that catches format errors.
 */
#include "l10n/NamedFormat.h"

#include <pond/base/Log.h>

#include <fmt/format.h>

namespace l10n {

namespace {

template <class... Args> std::string Formatted(const std::string& text, const Args&... args) {
    try {
        // The pattern is known only at run time, so fmt::runtime skips the compile-time check and
        // a bad pattern arrives as an exception.
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& error) {
        pond::logWarning("the text \"" + text + "\" is not a valid pattern (" + error.what() +
                         "); shown unformatted");
        return text;
    }
}

} // namespace

std::string FormatNamed(const std::string& text, const char* name, int value) {
    return Formatted(text, fmt::arg(name, value));
}

std::string FormatNamed(const std::string& text, const char* name, int value,
                        const char* secondName, int secondValue) {
    return Formatted(text, fmt::arg(name, value), fmt::arg(secondName, secondValue));
}

} // namespace l10n
