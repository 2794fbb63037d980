#pragma once

#include <string>

namespace l10n {

// `text` with every "{name}" (also with a width or fill, such as "{name:>3}") filled with
// `value`. A translated text whose braces do not form a valid pattern is shown as it is, with
// one line on stderr, rather than failing the screen that shows it.
std::string FormatNamed(const std::string& text, const char* name, int value);
// The same with two names.
std::string FormatNamed(const std::string& text, const char* name, int value,
                        const char* secondName, int secondValue);

} // namespace l10n
