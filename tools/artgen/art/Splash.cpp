#include "UiKit.h"

#include "Emblems.h"
#include "Frog.h"
#include "FrogAnims.h"
#include "WorldArt.h"

#include <cmath>

namespace artgen {

namespace {

// The splash is three pictures that its screen lays out for every window shape: a sky that
// grows to cover any window, a strip of islands that repeats along the bottom, and the logo with
// the two frogs, which always stand whole. The strip and the logo are drawn at twice their size
// in design units, so that a window up to 1280 pixels high never shows them enlarged.
constexpr double kSharp = 2.0;

// The sky: a sunburst about its middle, 1400 x 900 units. Enlarged on large windows, as a
// gradient and soft rays may be.
void sunburst(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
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

Frame drawSplashSky() {
    return makeFrame("splash_sky.png", 1400, 900, [](cairo_t* cr) { sunburst(cr, 700, 450, 1400, 900); });
}

// Three islands on 1136 units, clear of both ends, so that copies side by side make one shore;
// 150 units high, the design's bottom 150 (the islands' tops stand 40 to 100 units below it).
Frame drawSplashGround() {
    return makeFrame("splash_ground.png", int(1136 * kSharp), int(150 * kSharp), [](cairo_t* cr) {
        cairo_scale(cr, kSharp, kSharp);
        cairo_translate(cr, 0, -490);
        island(cr, 16, 540, 374);
        island(cr, 436, 600, 280);
        island(cr, 762, 560, 356);
    });
}

// The logo, the waving starter frog on the first island, the leaping frog of the last skin and
// three coins: the design's 1136 x 640 less 40 units at each side and 40 at the top, so they
// stand where they stood on the whole picture.
Frame drawSplashHero() {
    return makeFrame("splash_hero.png", int(1056 * kSharp), int(600 * kSharp), [](cairo_t* cr) {
        cairo_scale(cr, kSharp, kSharp);
        cairo_translate(cr, -40, -40);
        auto frog = [&](int skin, Pt at, double scale, FrogPose pose) {
            Saved s(cr);
            cairo_translate(cr, at.x, at.y);
            cairo_scale(cr, scale, scale);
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
