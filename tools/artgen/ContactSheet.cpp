/*
 * Lays out the frames of all sheets in a grid on one page and writes it as a PNG.
 * writeContactSheet() first adds up the page height, then draws sheet by sheet with a running y.
 * Both passes use rowsOf() and the same spacing constants, so a layout change has to go into both
 * or the drawing no longer fits the page. Colour and font size carry over in the shared cairo
 * context, so they are set again before each title and each name.
 */
#include "ContactSheet.h"

#include "Output.h"

#include <algorithm>
#include <string>

namespace artgen {

namespace {

constexpr int kColumns = 12;
constexpr int kCell = 136;        // picture box, pixels
constexpr int kLabel = 16;        // name line under the picture
constexpr int kGap = 8;
constexpr int kTitle = 34;        // sheet name line
// Cairo makes no image surface with a longer side.
constexpr int kCairoMaxSide = 32767;

int rowsOf(const SheetArt& sheet) {
    // Rounds up: 13 frames give (13 + 11) / 12 = 2 rows, and an empty sheet gives 0, leaving just
    // its title.
    return (static_cast<int>(sheet.frames.size()) + kColumns - 1) / kColumns;
}

void drawChecker(cairo_t* cr, double x, double y) {
    // Has to divide kCell evenly (136 / 8 = 17 squares), or a strip of the cell stays bare.
    constexpr int kSquare = 8;
    for (int row = 0; row < kCell / kSquare; ++row) {
        for (int col = 0; col < kCell / kSquare; ++col) {
            const double shade = (row + col) % 2 == 0 ? 0.80 : 0.92;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + col * kSquare, y + row * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    }
}

// The name, cut with "..." until it fits the cell.
void drawName(cairo_t* cr, std::string name, double x, double y) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, name.c_str(), &extents);
    while (extents.x_advance > kCell && name.size() > 4) {
        // Four characters go and three dots come, so each pass shortens the name by one and the
        // loop ends at 4 at the latest.
        name = name.substr(0, name.size() - 4) + "...";
        cairo_text_extents(cr, name.c_str(), &extents);
    }
    cairo_move_to(cr, x + (kCell - extents.x_advance) / 2, y + kLabel - 4);
    cairo_show_text(cr, name.c_str());
}

void drawFrame(cairo_t* cr, const Frame& frame, double x, double y) {
    drawChecker(cr, x, y);
    cairo_surface_t* const image = frame.image.get();
    // A frame without a usable picture still gets its checkerboard and name.
    if (image && cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(image);
        const int h = cairo_image_surface_get_height(image);
        // Never enlarges, and the 1 avoids a division by zero for an empty image. A 272x136
        // picture gets scale 0.5 and is drawn 136x68, 34 pixels down in its cell.
        const double scale = std::min(1.0, static_cast<double>(kCell) / std::max({w, h, 1}));
        cairo_save(cr);
        // Moved before scaling, so that the offset counts in page pixels.
        cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 10);
    drawName(cr, frame.name, x, y + kCell);
}

} // namespace

void writeContactSheet(const std::filesystem::path& file, const std::vector<SheetArt>& sheets) {
    const int width = kGap + kColumns * (kCell + kGap);
    int height = kGap;
    for (const SheetArt& sheet : sheets) height += kTitle + rowsOf(sheet) * (kCell + kLabel + kGap);
    // With no sheets at all the page still gets a height of 42 pixels.
    height = std::max(height, kGap + kTitle);
    if (height > kCairoMaxSide) throw Failure("too many frames for one contact sheet");
    Surface page = makeImage(width, height);
    cairo_t* const cr = cairo_create(page.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double y = kGap;
    for (const SheetArt& sheet : sheets) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, 18);
        const std::string title = sheet.sheet + " (" + std::to_string(sheet.frames.size()) + ")";
        cairo_move_to(cr, kGap, y + kTitle - 10);
        cairo_show_text(cr, title.c_str());
        y += kTitle;
        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            const int col = static_cast<int>(i) % kColumns;
            const int row = static_cast<int>(i) / kColumns;
            drawFrame(cr, sheet.frames[i], kGap + col * (kCell + kGap),
                      y + row * (kCell + kLabel + kGap));
        }
        y += rowsOf(sheet) * (kCell + kLabel + kGap);
    }
    cairo_destroy(cr);
    writePng(file, page.get());
}

} // namespace artgen
