#include "RunEndArt.h"

#include "Emblems.h"
#include "UiKit.h"

#include <cmath>

namespace artgen {

namespace {

using namespace ui;
using uikit::kLine;

Frame resultsPanel() {
    return makeFrame("results_panel.png", 600, 420,
                     [](cairo_t* cr) { uikit::panel(cr, 4, 4, 592, 412, 40, kOrange); });
}

// A dark plate with a round socket at its left end, where the coin icon sits.
Frame balancePlate() {
    return makeFrame("results_balance.png", 240, 70, [](cairo_t* cr) {
        uikit::plate(cr, 30, 8, 206, 54, 27, hex(0x1d2b5c), 0.78);
        pathCircle(cr, 35, 35, 31);
        fillOutlinedV(cr, lighten(kYellow, 0.3), kOrange, 4, 66, kOutline, kLine * 0.8);
    });
}

// Drawn twice as large as it stands: its pulse doubles it, and it stays sharp at the peak.
Frame timeUpBanner() {
    return makeFrame("time_up_banner.png", 1120, 240, [](cairo_t* cr) {
        cairo_scale(cr, 2, 2);
        pathStar(cr, 280, 58, 20, 60, 44);
        fill(cr, hex(0xfff3a0, 0.7));
        uikit::ribbon(cr, 6, 22, 548, 92, 64, kRed);
        for (const double x : {130.0, 430.0})
            drawStarBadge(cr, x, 20, 14, kYellow, kOutline);
    });
}

// A soft light behind the score: brightest in its middle, fading to nothing at the edges.
Frame scoreGlow() {
    return makeFrame("score_glow.png", 440, 120, [](cairo_t* cr) {
        Saved s(cr);
        cairo_translate(cr, 220, 60);
        cairo_scale(cr, 3.6, 1.0);
        glow(cr, 0, 0, 58, hex(0xfff0a0, 0.9));
    });
}

// Rays of light around a bright centre, for the new best score and the new rank.
Frame rays(const char* name, int size, int count, Rgb c) {
    return makeFrame(name, size, size, [=](cairo_t* cr) {
        const double m = size / 2.0;
        for (int i = 0; i < count; ++i) {
            const double a = i * 2 * kPi / count;
            pathPolygon(cr, {{m, m},
                             {m + m * std::cos(a - 0.12), m + m * std::sin(a - 0.12)},
                             {m + m * std::cos(a + 0.12), m + m * std::sin(a + 0.12)}});
            cairo_pattern_t* fade = cairo_pattern_create_radial(m, m, 0, m, m, m);
            cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, c.a);
            cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, fade);
            cairo_fill(cr);
            cairo_pattern_destroy(fade);
        }
        glow(cr, m, m, m * 0.45, c);
    });
}

Frame distanceIcon() {
    return makeFrame("icon_distance.png", 64, 64, [](cairo_t* cr) {
        strokeOutlined(cr, {{22, 58}, {22, 8}}, 5, hex(0x8a5a32), kOutline, 2.5);
        pathPolygon(cr, {{24, 8}, {56, 17}, {24, 30}});
        fillOutlined(cr, kRed, kOutline, 3);
        pathEllipse(cr, 22, 58, 14, 4);
        fillOutlined(cr, kGreen, kOutline, 2.5);
    });
}

// A golden trumpet lying on its side, its bell at the left and raised, a pennant hanging under
// it. The rank dialog mirrors it for the right side.
Frame trumpet() {
    return makeFrame("trumpet.png", 180, 100, [](cairo_t* cr) {
        pathPolygon(cr, {{60, 46}, {120, 46}, {116, 84}, {90, 74}, {64, 84}});
        fillOutlined(cr, kRed, kOutline, 3);
        strokeOutlined(cr, {{70, 38}, {172, 50}}, 10, kGold, kGoldOutline, 3);
        for (const double x : {100.0, 118.0, 136.0}) {
            pathRoundRect(cr, x - 4, 28, 8, 18, 3);
            fillOutlined(cr, kGold, kGoldOutline, 2.5);
        }
        pathPolygon(cr, {{76, 30}, {14, 6}, {6, 18}, {4, 42}, {10, 60}, {20, 66}, {76, 46}});
        fillOutlinedV(cr, lighten(kGold, 0.35), kGoldDark, 6, 66, kGoldOutline, 3);
        pathEllipse(cr, 12, 36, 8, 30);
        fillOutlined(cr, kGoldDark, kGoldOutline, 3);
        pathRoundRect(cr, 166, 42, 12, 16, 4);
        fillOutlined(cr, kGold, kGoldOutline, 2.5);
        shine(cr, 44, 26, 22, 4, 0.55, -0.3);
    });
}

} // namespace

std::vector<Frame> drawRunEndPictures() {
    std::vector<Frame> f;
    f.push_back(resultsPanel());
    f.push_back(balancePlate());
    f.push_back(timeUpBanner());
    f.push_back(scoreGlow());
    f.push_back(rays("best_glow.png", 300, 14, hex(0xffe46a, 0.85)));
    f.push_back(rays("new_rank_rays.png", 560, 18, hex(0xfff3b0, 0.8)));
    f.push_back(distanceIcon());
    f.push_back(trumpet());
    return f;
}

} // namespace artgen
