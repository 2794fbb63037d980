#pragma once

#include "Art.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

// A problem that stops the generator; main prints it as one line and exits with 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path`, creating its folders; a Failure when that is not possible.
void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void writeFile(const std::filesystem::path& path, std::string_view text);

// The PNG encoding of an image surface (cairo's writer: the same pixels give the same bytes).
std::vector<std::uint8_t> pngBytes(cairo_surface_t* surface);
void writePng(const std::filesystem::path& path, cairo_surface_t* surface);

// A transparent ARGB32 surface of the given size; a Failure when cairo cannot make it.
Surface makeImage(int width, int height);

} // namespace artgen
