#pragma once

#include "testing/GameAssets.h"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Reading what the generator wrote: the assets folder of the build and small file parsers.
namespace assetfiles {

inline std::filesystem::path root() {
    return testing::AssetsDir();
}

// The whole file in one read (a byte at a time is slow in sanitizer builds); empty when missing.
inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

struct Wav {
    int channels = 0, sampleRate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks; nullopt when the header is not a well-formed WAVE with fmt and data.
inline std::optional<Wav> parseWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || le(b, 4, 4) + 8 != b.size()) {
        return std::nullopt;
    }
    Wav wav;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(le(b, at + 8, 2));
            wav.channels = static_cast<int>(le(b, at + 10, 2));
            wav.sampleRate = static_cast<int>(le(b, at + 12, 4));
            wav.bits = static_cast<int>(le(b, at + 22, 2));
            haveFormat = true;
        } else if (id == "data" && size % 2 == 0) {
            for (std::size_t i = 0; i < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)));
            }
            haveData = true;
        }
        at += 8 + size + size % 2;
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return wav;
}

// Width and height from a PNG's header, nullopt when it is no PNG.
inline std::optional<std::pair<int, int>> pngSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) {
        return std::nullopt;
    }
    const auto be = [&](std::size_t at) {
        return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]);
    };
    return std::pair{be(16), be(20)};
}

} // namespace assetfiles
