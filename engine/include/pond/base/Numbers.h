#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

// Header-only, so that host tools building a single module (the art generator's plist writer)
// need nothing more.
namespace pond {

namespace detail {

// strtod held to from_chars' rules: no spaces, '+' or hexadecimal, and C's locale-free parse.
inline std::from_chars_result FloatingFromChars(const char* first, const char* last,
                                                double& value) {
    const std::string text(first, last);
    const char* const start = text.c_str();
    const char* const digits = *start == '-' ? start + 1 : start;
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (*digits == '\0' || hex || std::strchr("0123456789.iInN", *digits) == nullptr)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(start, &end);
    if (end == start) return {first, std::errc::invalid_argument};
    const char* const stop = first + (end - start);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = number;
    return {stop, std::errc()};
}

} // namespace detail

// std::from_chars for every arithmetic type, on every standard library the engine is built
// with: some (the browser build's) have it for integers only. Same rules and results: no
// leading spaces or '+', the value untouched on failure.
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_integral_v<T>) {
        return std::from_chars(first, last, value);
    } else {
        double number = 0.0;
        const std::from_chars_result result = detail::FloatingFromChars(first, last, number);
        if (result.ec == std::errc()) value = static_cast<T>(number);
        return result;
    }
#endif
}

// std::to_chars of a double: its shortest form that reads back the same.
inline std::to_chars_result ToChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    char buffer[32];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
#endif
}

} // namespace pond
