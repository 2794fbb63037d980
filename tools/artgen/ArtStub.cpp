// Stands in for the picture code while tools/artgen/art/ does not define an entry point yet,
// so the pipeline builds and runs on its own. The build compiles this file only then, with
// ARTGEN_STUB_SHEETS / ARTGEN_STUB_IMAGES saying which entry points are missing.
#include "Art.h"
#include "Output.h"

namespace artgen {

#if ARTGEN_STUB_SHEETS
namespace {

Frame placeholder(std::string name, double r, double g, double b) {
    Surface image = makeImage(48, 48);
    cairo_t* const cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, r, g, b);
    cairo_arc(cr, 24, 24, 20, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_destroy(cr);
    return {std::move(name), std::move(image)};
}

} // namespace

std::vector<SheetArt> drawSheets() {
    SheetArt sheet{"placeholder", {}};
    sheet.frames.push_back(placeholder("placeholder_a.png", 0.3, 0.8, 0.3));
    sheet.frames.push_back(placeholder("placeholder_b.png", 0.9, 0.7, 0.1));
    std::vector<SheetArt> sheets;
    sheets.push_back(std::move(sheet));
    return sheets;
}
#endif

#if ARTGEN_STUB_IMAGES
std::vector<Frame> drawStandaloneImages() {
    return {};
}
#endif

} // namespace artgen
