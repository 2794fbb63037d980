/*
 * Draws the top layer of the ground in the style of a numbered world: a cap with a dripping lower
 * edge, then small details standing on it. Colours come mostly from the world's palette, and
 * variation comes from hash01 fed with the seed and a position or counter, so no running random
 * state is carried between calls. Callers draw the cap first, since the details overlap its top
 * line.
 */
#include "WorldArt.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kDripStep = 16;   // piece widths are multiples of this, so edges line up

// The lower edge from x1 back to x0, drawn as drips whose ends sit on the 16 px grid.
void dripEdge(cairo_t* cr, int world, double x0, double x1, double base, int seed) {
    // The caller's path must already end at (x1, base), because the first drip continues from
    // there. The 0.01 below keeps a rounding remainder from adding a sliver of a drip.
    double xa = x1;
    while (xa > x0 + 0.01) {
        // Goes to the next multiple of 16 strictly left of xa: from 40, ceil(2.5 - 1) = 2 gives
        // 32, and from 32, ceil(2 - 1) = 1 gives 16. The max cuts the last drip off at x0.
        const double xb = std::max(x0, std::ceil(xa / kDripStep - 1) * kDripStep);
        // The index wraps after 8 steps, so drip lengths repeat every 128 px for one seed. The
        // mask also keeps indices left of zero in range: -1 becomes 7.
        const int k = int(std::lround(xb / kDripStep)) & 7;
        const double d = 4 + 9 * hash01(seed, k, 11);
        const double xm = (xa + xb) / 2;
        switch (world) {
        case 1:
            cairo_curve_to(cr, xa - 2, base, xm + 2, base + d * 0.5, xm, base + d);
            cairo_curve_to(cr, xm - 2, base + d * 0.5, xb + 2, base, xb, base);
            break;
        // A single curve with both control points at one depth sinks to three quarters of it, so
        // this drip hangs 0.3 d below the base, while the default case hangs 1.35 d.
        case 2: cairo_curve_to(cr, xa, base + d * 0.4, xb, base + d * 0.4, xb, base); break;
        case 3: cairo_curve_to(cr, xa, base + d * 1.1, xb, base + d * 1.1, xb, base); break;
        case 5: cairo_line_to(cr, xm, base + d * 0.7); cairo_line_to(cr, xb, base); break;
        case 6: cairo_curve_to(cr, xa, base + d * 0.6, xb, base + d * 0.6, xb, base); break;
        default: cairo_curve_to(cr, xa - 1, base + d * 1.8, xb + 1, base + d * 1.8, xb, base); break;
        }
        xa = xb;
    }
}

void tuft(cairo_t* cr, Rgb outline, Rgb side, Rgb middle, double x, double top, double h) {
    // Each blade is stroked twice along one path: 7 wide in the outline colour, then 3.5 wide on
    // top, which leaves a rim of 1.75 on either side.
    for (const double dx : {-5.0, 0.0, 5.0}) {
        const double hh = h * (dx == 0 ? 1.0 : 0.7);
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx * 0.5, top + 3);
        cairo_curve_to(cr, x + dx * 0.8, top - hh * 0.5, x + dx * 1.2, top - hh * 0.8, x + dx * 1.6, top - hh);
        cairo_set_line_width(cr, 7);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, dx == 0 ? middle : side);
        cairo_stroke(cr);
    }
}

void flower(cairo_t* cr, const WorldPalette& pal, double x, double top, int i) {
    const Rgb petals[] = {pal.accent, hex(0xffffff), hex(0xffd93b)};
    strokeOutlined(cr, {{x, top + 2}, {x, top - 12}}, 2.5, pal.capShade, pal.outline, 1.5);
    for (int p = 0; p < 5; ++p) {
        const double a = p * 2 * kPi / 5;
        pathCircle(cr, x + 4 * std::cos(a), top - 14 + 4 * std::sin(a), 3.3);
        fillOutlined(cr, petals[i % 3], pal.outline, 1.3);
    }
    // Drawn last to cover the point where the five petals meet.
    pathCircle(cr, x, top - 14, 2.6);
    fill(cr, hex(0xffb02e));
}

void bump(cairo_t* cr, Rgb c, Rgb outline, double x, double top, double rx, double ry) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - rx, top + 2);
    // The curve's peak lies at about 0.975 ry - 0.5 above `top`, so ry is close to the visible
    // height.
    cairo_curve_to(cr, x - rx, top - ry * 1.3, x + rx, top - ry * 1.3, x + rx, top + 2);
    fillOutlined(cr, c, outline, 2.2);
}

void sprinkles(cairo_t* cr, double x0, double x1, double top, int seed) {
    const Rgb colors[] = {hex(0xffffff), hex(0x6ff0e0), hex(0xffe14d), hex(0x8f6bff)};
    for (double x = x0; x < x1; x += 9) {
        // Steps of 9 raise k by 9, and 9 % 4 is 1, so neighbours take the four colours in turn. x
        // must not be negative, as k indexes the array.
        const int k = int(x);
        const double y = top + 5 + 12 * hash01(seed, k, 21);
        Saved s(cr);
        cairo_translate(cr, x + 4 * hash01(seed, k, 22), y);
        cairo_rotate(cr, hash01(seed, k, 23) * kPi);
        pathRoundRect(cr, -3.5, -1.3, 7, 2.6, 1.3);
        fill(cr, colors[k % 4]);
    }
}

} // namespace

void drawSurfaceCap(cairo_t* cr, int world, double x0, double x1, double top, double thick,
                    int seed, bool roundLeft, bool roundRight) {
    const WorldPalette& pal = worldPalette(world);
    const double r = 14, base = top + thick - 6;
    // A square end runs 8 px past the piece, which puts its upright outline outside x0..x1, so no
    // line is drawn at the join with a neighbour.
    const double left = roundLeft ? x0 : x0 - 8, right = roundRight ? x1 : x1 + 8;
    cairo_new_path(cr);
    cairo_move_to(cr, left + (roundLeft ? r : 0), top);
    if (roundRight) {
        // cairo_arc first draws a line from the current point to its start, and that line is the
        // cap's top edge. The left arc closes the left side in the same way.
        cairo_arc(cr, right - r, top + r, r, -kPi / 2, 0);
        cairo_line_to(cr, right, base);
    } else {
        cairo_line_to(cr, right, top);
        cairo_line_to(cr, right, base);
    }
    dripEdge(cr, world, left, right, base, seed);
    if (roundLeft) cairo_arc(cr, left + r, top + r, r, kPi, 1.5 * kPi);
    else cairo_line_to(cr, left, top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, base + 10);
    cairo_pattern_add_color_stop_rgb(g, 0, pal.capLight.r, pal.capLight.g, pal.capLight.b);
    cairo_pattern_add_color_stop_rgb(g, 0.3, pal.cap.r, pal.cap.g, pal.cap.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal.capShade.r, pal.capShade.g, pal.capShade.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released here.
    cairo_pattern_destroy(g);
    stroke(cr, pal.outline, 3.5);
    setColor(cr, Rgb{1, 1, 1, 0.45});
    cairo_set_line_width(cr, 2.5);
    lineTo2(cr, {left + (roundLeft ? r : 0), top + 4}, {right - (roundRight ? r : 0), top + 4});
    cairo_stroke(cr);
    if (world == 4) sprinkles(cr, x0 + 8, x1 - 12, top, seed);
}

void drawSurfaceDetails(cairo_t* cr, int world, double x0, double x1, double top, int seed) {
    const WorldPalette& pal = worldPalette(world);
    int i = 0;
    // The step reads hash01 with the old i before ++i runs, so an item's choice and the gap after
    // it share one index, told apart by 32 and 31.
    for (double x = x0 + 10; x < x1 - 10; x += 34 + 40 * hash01(seed, i, 31), ++i) {
        const double pick = hash01(seed, i, 32);
        switch (world) {
        case 1:
            // `pick` selects the kind and also sets the size: tufts here start at pick 0.3, so
            // their height is at least 8 + 1.8 = 9.8.
            if (pick < 0.3) flower(cr, pal, x, top, i);
            else tuft(cr, pal.outline, pal.cap, pal.capLight, x, top, 8 + 6 * pick);
            break;
        case 2:
            if (pick < 0.5) bump(cr, pal.earthLight, pal.outline, x, top, 5 + 4 * pick, 4 + 3 * pick);
            else tuft(cr, pal.outline, hex(0xc9a040), hex(0xe8c860), x, top, 7 + 5 * pick);
            break;
        case 3:
            // A pick of 0.6 or more leaves the spot bare.
            if (pick < 0.6) bump(cr, pal.cap, pal.outline, x, top, 8 + 8 * pick, 3 + 3 * pick);
            break;
        case 5:
            if (pick < 0.3) {   // a glowing crack in the ash
                glow(cr, x, top + 4, 12, pal.accent.withAlpha(0.7));
                pathEllipse(cr, x, top + 5, 6, 2.2);
                fill(cr, hex(0xffc46a));
            } else if (pick < 0.7) {
                bump(cr, pal.earthLight, pal.outline, x, top, 6 + 4 * pick, 4 + 3 * pick);
            }
            break;
        case 6:
            if (pick < 0.25) {   // a shell on the sand
                pathEllipse(cr, x, top - 2, 6, 4.5);
                fillOutlined(cr, i % 2 ? hex(0xffb8c8) : hex(0xfff6ea), pal.outline, 1.4);
            } else {
                tuft(cr, pal.outline, hex(0x3fb86a), hex(0x7ee08e), x, top, 8 + 6 * pick);
            }
            break;
        default:
            if (pick < 0.35) {
                const Rgb gum[] = {hex(0xff5c8a), hex(0x6ff0e0), hex(0xffe14d)};
                bump(cr, gum[i % 3], pal.outline, x, top, 6, 7);
            }
            break;
        }
    }
}

} // namespace artgen
