#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace artgen {

// Encodes a WAV file's bytes to MP3 at `path` with the `lame` command (fixed options, so the
// same input gives the same file); a Failure when lame is missing or fails.
void encodeMp3(std::span<const std::uint8_t> wav, const std::filesystem::path& path);

} // namespace artgen
