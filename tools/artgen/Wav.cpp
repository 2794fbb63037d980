/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, writing each number
 * low byte first whatever the byte order of the host.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace artgen {

namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> encodeWav(std::span<const float> samples) {
    constexpr std::uint32_t kChannels = 1, kBits = 16, kBlock = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlock);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36, plus the data.
    putLe(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);   // PCM
    putLe(out, kChannels, 2);
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * kBlock, 4);
    putLe(out, kBlock, 2);
    putLe(out, kBits, 2);
    put(out, "data");
    putLe(out, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping comes before scaling so that a loud sample cannot wrap to the opposite sign; -1
        // becomes -32767.
        const long value = std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

} // namespace artgen
