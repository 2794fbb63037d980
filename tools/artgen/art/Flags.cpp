/*
 * Draws nine small flag pictures, each stored under a name built from its language code. drawFlags
 * hands a code and a painter to flag, which supplies the shadow, rounded clip, gloss and outline,
 * while the painter fills only the flag's field. Striped designs go through bands, and the two
 * intricate ones have painters of their own. Painters work in frame coordinates and may spill over
 * the edge, because flag clips them.
 */
#include "UiKit.h"

#include <cmath>
#include <functional>

namespace artgen {

namespace {

constexpr double kW = 80, kH = 56, kM = 4;   // frame size and margin around the flag
constexpr double kFw = kW - 2 * kM, kFh = kH - 2 * kM;

// Shares are relative weights, so only their ratio counts: 1, 2, 1 over the 48 high field gives
// bands of 12, 24 and 12. The list must not be empty or sum to zero.
void bands(cairo_t* cr, bool vertical, std::initializer_list<std::pair<Rgb, double>> parts) {
    double total = 0;
    for (const auto& p : parts) total += p.second;
    double at = 0;
    for (const auto& [c, share] : parts) {
        const double len = (vertical ? kFw : kFh) * share / total;
        // Each band runs half a unit into the next, which then paints over it, so no antialiased
        // gap shows at the seam. The last band's excess is cut by the clip in flag.
        vertical ? cairo_rectangle(cr, kM + at, kM, len + 0.5, kFh) : cairo_rectangle(cr, kM, kM + at, kFw, len + 0.5);
        fill(cr, c);
        at += len;
    }
}

void unionFlag(cairo_t* cr) {
    const Rgb blue = hex(0x1f3f94), red = hex(0xd9263b);
    cairo_rectangle(cr, kM, kM, kFw, kFh);
    fill(cr, blue);
    const Pt a{kM, kM}, b{kW - kM, kH - kM}, c{kW - kM, kM}, d{kM, kH - kM};
    // Order matters from here: the wide white diagonals, the thin red ones on top, then the
    // upright cross over both. Red 10 on white 16 leaves a white edge of 3 on each side.
    setColor(cr, ui::kWhite);
    cairo_set_line_width(cr, 11);
    lineTo2(cr, a, b);
    lineTo2(cr, c, d);
    cairo_stroke(cr);
    setColor(cr, red);
    cairo_set_line_width(cr, 4);
    lineTo2(cr, a, b);
    lineTo2(cr, c, d);
    cairo_stroke(cr);
    cairo_rectangle(cr, kM, kH / 2 - 8, kFw, 16);
    cairo_rectangle(cr, kW / 2 - 8, kM, 16, kFh);
    fill(cr, ui::kWhite);
    cairo_rectangle(cr, kM, kH / 2 - 5, kFw, 10);
    cairo_rectangle(cr, kW / 2 - 5, kM, 10, kFh);
    fill(cr, red);
}

void korea(cairo_t* cr) {
    cairo_rectangle(cr, kM, kM, kFw, kFh);
    fill(cr, ui::kWhite);
    const double cx = kW / 2, cy = kH / 2, r = 11;
    pathCircle(cr, cx, cy, r);
    fill(cr, hex(0x1f4fb4));
    cairo_new_path(cr);   // the red upper half with its S-curve
    cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
    // The right half circle dips below the middle and the left one, run backwards, rises above it,
    // which ends the path where it began.
    cairo_arc(cr, cx + r / 2, cy, r / 2, 0, kPi);
    cairo_arc_negative(cr, cx - r / 2, cy, r / 2, 0, kPi);
    fill(cr, hex(0xd9263b));
    const Rgb ink = hex(0x1a1a1a);
    for (const Pt corner : {Pt{-1, -1}, Pt{1, -1}, Pt{-1, 1}, Pt{1, 1}}) {
        Saved s(cr);
        cairo_translate(cr, cx + corner.x * 22, cy + corner.y * 14);
        // The quarter turn sets the bars across the line from the centre to the corner.
        cairo_rotate(cr, std::atan2(corner.y * 14, corner.x * 22) + kPi / 2);
        for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, -6, i * 3.2 - 1, 12, 2);
        fill(cr, ink);
    }
}

// The callback holds `paint` by reference, so it has to run before this function returns.
Frame flag(const char* code, const std::function<void(cairo_t*)>& paint) {
    return makeFrame(std::string("flag_") + code + ".png", int(kW), int(kH), [&](cairo_t* cr) {
        pathRoundRect(cr, kM, kM + 2, kFw, kFh, 8);
        fill(cr, ui::kOutline.withAlpha(0.3));
        {
            Saved s(cr);
            pathRoundRect(cr, kM, kM, kFw, kFh, 8);
            cairo_clip(cr);
            paint(cr);
            pathPolygon(cr, {{kM, kM}, {kM + 30, kM}, {kM, kM + 30}});
            fill(cr, Rgb{1, 1, 1, 0.22});
            cairo_rectangle(cr, kM, kH - kM - 10, kFw, 10);
            fillV(cr, Rgb{0, 0, 0, 0}, Rgb{0, 0, 0, 0.15}, kH - kM - 10, kH - kM);
        }
        // Stroked after the clip is gone, otherwise the outer half of the line would be cut away.
        pathRoundRect(cr, kM, kM, kFw, kFh, 8);
        stroke(cr, ui::kOutline, 3);
    });
}

} // namespace

std::vector<Frame> drawFlags() {
    const Rgb white = ui::kWhite;
    std::vector<Frame> f;
    f.push_back(flag("en", unionFlag));
    f.push_back(flag("de", [](cairo_t* cr) { bands(cr, false, {{hex(0x1a1a1a), 1}, {hex(0xdd1f26), 1}, {hex(0xffcc00), 1}}); }));
    f.push_back(flag("es", [](cairo_t* cr) { bands(cr, false, {{hex(0xc8102e), 1}, {hex(0xffc400), 2}, {hex(0xc8102e), 1}}); }));
    f.push_back(flag("fr", [&](cairo_t* cr) { bands(cr, true, {{hex(0x1f3f94), 1}, {white, 1}, {hex(0xe1263b), 1}}); }));
    f.push_back(flag("it", [&](cairo_t* cr) { bands(cr, true, {{hex(0x119a48), 1}, {white, 1}, {hex(0xd9263b), 1}}); }));
    f.push_back(flag("pt", [](cairo_t* cr) {
        bands(cr, true, {{hex(0x0b7a36), 2}, {hex(0xd9263b), 3}});
        // The disc sits on the seam: the first band takes 2 of 5 shares, which is 0.4 of the
        // width.
        pathCircle(cr, kM + kFw * 0.4, kH / 2, 10);
        fillOutlined(cr, hex(0xffd21f), hex(0x8a5a00), 2);
    }));
    f.push_back(flag("ja", [&](cairo_t* cr) {
        bands(cr, false, {{white, 1}});
        pathCircle(cr, kW / 2, kH / 2, 13);
        fill(cr, hex(0xd0142c));
    }));
    f.push_back(flag("ko", korea));
    f.push_back(flag("ru", [&](cairo_t* cr) { bands(cr, false, {{white, 1}, {hex(0x1f4fb4), 1}, {hex(0xd9263b), 1}}); }));
    return f;
}

} // namespace artgen
