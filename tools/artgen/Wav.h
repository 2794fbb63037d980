#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

// A RIFF/WAVE file of 16-bit PCM, mono, 44100 Hz, from samples in -1..1 (rounded, clamped).
std::vector<std::uint8_t> encodeWav(std::span<const float> samples);

} // namespace artgen
