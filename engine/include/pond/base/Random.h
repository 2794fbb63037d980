#pragma once

#include <cstdint>
#include <random>

namespace pond {

// The process-wide Mersenne Twister: one generator so that a seed reproduces a whole run.
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
// Uniform integer in [low, high], unbiased (rejection inside the standard distribution).
int randomInt(int low, int high);
// Uniform float in [low, high).
float randomFloat(float low, float high);
// Uniform float in [-1, 1), for particle variances.
float randomMinus1To1();

} // namespace pond
