/*
 * Draws random integers and floats from one engine shared by the whole process, so the same seed
 * and order of calls repeat the same values.
 */
#include "pond/base/Random.h"

namespace pond {

std::mt19937& randomEngine() {
    static std::mt19937 engine{5489u};
    return engine;
}

void seedRandom(std::uint32_t seed) { randomEngine().seed(seed); }

int randomInt(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(randomEngine());
}

float randomFloat(float low, float high) {
    // Written as a negation so that a NaN bound also returns low.
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(randomEngine());
}

float randomMinus1To1() { return randomFloat(-1.f, 1.f); }

} // namespace pond
