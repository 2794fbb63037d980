/*
 * Copies a fixed table of system fonts into one folder, in table order, and stops at the first
 * that is missing or fails to copy; those before it stay in place.
 */
#include "Fonts.h"

#include "Output.h"

namespace artgen {

namespace {

struct FontSource {
    const char* path;
    const char* package;
};

constexpr FontSource kFonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
};

} // namespace

void copyFonts(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const FontSource& font : kFonts) {
        const std::filesystem::path source = font.path;
        if (!std::filesystem::is_regular_file(source)) {
            throw Failure("font " + source.string() + " is missing (install the Debian package " +
                          font.package + ")");
        }
        // With an error code the copy does not throw its own filesystem error, so the problem can
        // be reported as a Failure.
        std::error_code ec;
        std::filesystem::copy_file(source, dir / source.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) throw Failure("cannot copy " + source.string() + ": " + ec.message());
    }
}

} // namespace artgen
