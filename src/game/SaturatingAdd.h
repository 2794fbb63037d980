#pragma once

#include <limits>

namespace game {

// a + b held to the int range: a balance that would pass the largest int stays there (and one
// that would pass the smallest stays there) instead of wrapping around.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace game
