/*
 * Encodes cairo surfaces as PNG and writes bytes or text to disk, reporting problems as Failure.
 * writePng() has the whole encoding in memory before writeFile() opens and truncates the target,
 * so a failed encoding leaves an existing file as it was.
 */
#include "Output.h"

#include <fstream>

namespace artgen {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Not looked at on purpose: if a needed folder cannot be made, the open fails and the check on
    // the stream throws.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw Failure("cannot write " + path.string());
}

void writeFile(const std::filesystem::path& path, std::string_view text) {
    writeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> pngBytes(cairo_surface_t* surface) {
    std::vector<std::uint8_t> bytes;
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw Failure("cannot encode a PNG");
    }
    return bytes;
}

void writePng(const std::filesystem::path& path, cairo_surface_t* surface) {
    writeFile(path, pngBytes(surface));
}

Surface makeImage(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo returns a surface in an error state rather than null, so the status has to be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw Failure("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                      " image");
    }
    return surface;
}

} // namespace artgen
