#pragma once

#include "Draw.h"

#include <string_view>

namespace artgen {

// Chunky rounded letters drawn from stroke skeletons (so titles need no font files).
// Known characters: A C D E L N O R V W ! and space.
struct LetterStyle {
    double height = 100;        // cap height in pixels
    double weight = 0.28;       // stroke width as a fraction of the height
    double outline = 6;         // outline width in pixels
    double depth = 0;           // dark extrusion below the letters, pixels
    double bounce = 0;          // letters ride on a wave of this amplitude (pixels)
    double tilt = 0;            // alternate letters lean by this much (radians)
    double spacing = 0.12;      // extra gap between letters, fraction of the height
    Rgb top, bottom, line;      // fill gradient and outline
};

// Width of `text` in pixels in `style`.
double wordWidth(std::string_view text, const LetterStyle& style);
// Draws `text` with its baseline starting at (x, y).
void drawWord(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& style);
// The same, centred on cx.
void drawWordCentred(cairo_t* cr, std::string_view text, double cx, double y, const LetterStyle& style);

} // namespace artgen
