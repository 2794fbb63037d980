/*
 * Paints the sky as one fixed picture and the other layers as windows onto repeating scenery
 * patterns. drawBackgrounds gives layer a painter, an offset and a period, and layer passes them
 * on as a Strip with the picture's size.
 */
#include "Backgrounds.h"

#include "Draw.h"
#include "Scenery.h"

namespace artgen {

namespace {

constexpr int kW = 1136;

Frame sky() {
    return makeFrame("01_static.png", kW, 640, [](cairo_t* cr) {
        const WorldPalette& pal = worldPalette(1);
        cairo_rectangle(cr, 0, 0, kW, 640);
        // The gradient ends at 560, so the lowest 80 rows keep the plain bottom colour.
        fillV(cr, pal.skyTop, pal.skyBottom, 0, 560);
        glow(cr, 880, 130, 260, pal.sun.withAlpha(0.75));
        pathCircle(cr, 880, 130, 56);
        fillRadial(cr, 870, 120, 60, hex(0xffffff), pal.sun);
        scenery::cloud(cr, 160, 120, 1.0);
        scenery::cloud(cr, 520, 70, 0.7);
        scenery::cloud(cr, 660, 220, 0.85);
        scenery::cloud(cr, 1040, 280, 0.6);
        scenery::cloud(cr, 320, 300, 0.5);
    });
}

// A layer `w` wide cut from a pattern that repeats every `period` pixels, starting at `offset`.
Frame layer(const char* name, int w, int h, double offset, double period,
            void (*paint)(cairo_t*, const scenery::Strip&)) {
    // Capturing by reference works because makeFrame runs the painter before it returns.
    return makeFrame(name, w, h, [&](cairo_t* cr) { paint(cr, scenery::Strip{offset, period, double(w), double(h)}); });
}

} // namespace

std::vector<Frame> drawBackgrounds() {
    std::vector<Frame> frames;
    frames.push_back(sky());
    frames.push_back(layer("02.png", kW, 420, 0, kW, scenery::mountains));
    frames.push_back(layer("03.png", kW, 320, 0, kW, scenery::hills));
    frames.push_back(layer("04.png", kW, 300, 0, kW, scenery::trees));
    // This pattern is two pictures wide, 2272 pixels. The left part starts at 0 and the right part
    // at 1136, so both must keep the same painter, height and period for their edges to meet.
    frames.push_back(layer("05.png", kW, 200, 0, 2 * kW, scenery::bushes));
    frames.push_back(layer("05_rightpart.png", kW, 200, kW, 2 * kW, scenery::bushes));
    frames.push_back(layer("bg_02.png", kW, 330, 300, kW, scenery::menuMountains));
    frames.push_back(layer("bg_03.png", kW, 240, 0, kW, scenery::menuHills));
    frames.push_back(layer("bg_04.png", kW, 270, 0, 2 * kW, scenery::meadow));
    frames.push_back(layer("bg_04_rightpart.png", kW, 270, kW, 2 * kW, scenery::meadow));
    return frames;
}

} // namespace artgen
