#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

// Readable names for the cases of parameterised suites, so the test list reads as a list of
// behaviours: "tap while falling" is listed as "tap_while_falling".
namespace casenames {

// Letters and digits stay, every other run of characters becomes one '_'; nothing leads or
// trails. An empty text is named "empty", since a case needs a name.
inline std::string Identifier(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// A number as a name part: "4_05" for 4.05, "minus_5" for -5; whole numbers in full, others
// with at most six significant digits.
inline std::string Number(double value) {
    char text[32];
    const double size = std::fabs(value);
    const bool whole = size < 1e15 && size == std::floor(size);
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%g", size);
    return (value < 0 ? "minus_" : "") + Identifier(text);
}

// Names each case by one of its members: INSTANTIATE_TEST_SUITE_P(..., ByMember(&Case::name)).
template <class Case, class Text> auto ByMember(Text Case::*member) {
    return [member](const testing::TestParamInfo<Case>& info) {
        return Identifier(info.param.*member);
    };
}

// Names each case by its value, for suites over plain texts or numbers.
struct ByValue {
    template <class T> std::string operator()(const testing::TestParamInfo<T>& info) const {
        if constexpr (std::is_arithmetic_v<T>) {
            return Number(static_cast<double>(info.param));
        } else {
            return Identifier(info.param);
        }
    }
};

} // namespace casenames
