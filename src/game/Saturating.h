#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Counters that stop at the ends of int instead of wrapping: a full balance, score or
// experience stays full rather than turning into a debt. Every addition to frogbucks, scores and
// experience goes through these.
namespace game {

// `value` plus `amount`, held within int.
constexpr int SaturatingAdd(int value, std::int64_t amount) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // amount is clamped first, so the sum below cannot overflow 64 bits either.
    const std::int64_t bounded = amount < kMin - kMax   ? kMin - kMax
                                 : amount > kMax - kMin ? kMax - kMin
                                                        : amount;
    const std::int64_t sum = value + bounded;
    return static_cast<int>(sum < kMin ? kMin : sum > kMax ? kMax : sum);
}

// A computed amount truncated toward zero like a cast, but held within int (NaN gives 0).
inline int SaturatingInt(double amount) {
    if (std::isnan(amount)) return 0;
    if (amount >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (amount <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(amount);
}

} // namespace game
