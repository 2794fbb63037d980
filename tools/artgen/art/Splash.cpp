/*
 * Composes the splash picture from back to front on one surface: burst, islands, frogs, coins,
 * logo. Later pieces cover earlier ones, so the call order in drawSplash is the depth order.
 * Positions are plain pixels of the 1136 x 640 frame.
 */
#include "UiKit.h"

#include "Emblems.h"
#include "Frog.h"
#include "FrogAnims.h"
#include "WorldArt.h"

#include <cmath>

namespace artgen {

namespace {

// The rays start every 15 degrees and are 0.13 rad wide, about 7.4 degrees, so lit and plain
// wedges are nearly equal. Their length of 1400 passes every corner.
void sunburst(cairo_t* cr, double cx, double cy) {
    cairo_rectangle(cr, 0, 0, 1136, 640);
    fillRadial(cr, cx, cy, 760, hex(0xfff6b8), hex(0x45b8f0));
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        pathPolygon(cr, {{cx, cy}, {cx + 1400 * std::cos(a), cy + 1400 * std::sin(a)},
                         {cx + 1400 * std::cos(a + 0.13), cy + 1400 * std::sin(a + 0.13)}});
        setColor(cr, Rgb{1, 1, 1, 0.13});
        cairo_fill(cr);
    }
}

void island(cairo_t* cr, double x, double top, double w) {
    const WorldPalette& pal = worldPalette(1);
    // The body is 400 px tall to run off the bottom of the frame, and 8 px narrower than the cap
    // on both sides so the cap overhangs it.
    pathRoundRect(cr, x + 8, top + 10, w - 16, 400, 14);
    fillV(cr, pal.earthLight, pal.earthShade, top, top + 200, true);
    stroke(cr, pal.outline, 4);
    drawSurfaceCap(cr, 1, x, x + w, top, 28, int(x) + 3, true, true);
    drawSurfaceDetails(cr, 1, x + 10, x + w - 20, top, int(x));
}

} // namespace

Frame drawSplash() {
    return makeFrame("splash.png", 1136, 640, [](cairo_t* cr) {
        sunburst(cr, 568, 250);
        island(cr, -40, 540, 420);
        island(cr, 760, 560, 440);
        island(cr, 430, 600, 280);
        auto frog = [&](int skin, Pt at, double scale, FrogPose pose) {
            Saved s(cr);
            cairo_translate(cr, at.x, at.y);
            cairo_scale(cr, scale, scale);
            // Dividing by the scale cancels cairo_scale: 4 / 1.8 = 2.22 units come out as 4 px
            // again.
            drawFrog(cr, frogSkins()[skin], pose, 4.0 / scale);
        };
        FrogPose wave = menuFrogPose(0, 31);
        wave.nearHand = {40, -62};
        frog(0, {190, 540}, 1.8, wave);
        FrogPose leap = frogAnimations()[1].pose(6);
        leap.eyes = Eyes::Happy;
        frog(6, {930, 500}, 1.3, leap);
        for (const Pt c : {Pt{560, 470}, Pt{620, 440}, Pt{680, 450}}) drawCoin(cr, c.x, c.y, 20);
        drawLogo(cr, 568, 250, 1.25);
    });
}

} // namespace artgen
