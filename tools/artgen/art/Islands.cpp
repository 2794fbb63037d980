/*
 * Draws the island pictures, one for each pairing of size and world. island() layers a picture
 * from back to front: rock column, surface cap, hanging bits, surface details. The column clips
 * its bands, stones and shading to a ragged outline. Irregularity comes from hash01, fed with a
 * seed, a position or index, and a small number that differs per feature, so the same input gives
 * the same picture and the features do not vary in step.
 */
#include "WorldArt.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

// Width and height are the frame size in pixels. The width also feeds the seed in island(), so
// changing it reshuffles that size's detail.
struct IslandKind {
    const char* name;
    int w, h;
};
constexpr IslandKind kKinds[] = {{"island_long", 1120, 420}, {"island_big", 560, 420}, {"island_medium", 380, 400},
                                 {"island_small", 220, 380}};

// The rock column below the cap: ragged sides narrowing a little towards the bottom.
std::vector<Pt> columnOutline(double w, double h, int seed) {
    std::vector<Pt> pts;
    const double right = w - 30;
    // The points must go round in one direction, since the curve joins them in order: down the
    // left side, along the bottom, up the right side. At half depth in a 560-wide frame the left
    // edge lies around 7 to 10 and the right around 521 to 525.
    for (double y = 40; y < h - 20; y += 46)
        pts.push_back({4 + (y / h) * 6 + 3 * hash01(seed, int(y), 1), y});
    for (double x = 12; x < right - 10; x += 34)
        pts.push_back({x, h - 6 - 10 * hash01(seed, int(x), 2)});
    for (double y = h - 24; y > 40; y -= 46)
        pts.push_back({right - (y / h) * 10 - 4 * hash01(seed, int(y), 3), y});
    // The loop above stops short of y = 40 (with h = 420 its last point is at 74), so the top
    // corner is added here, level with the first point on the left.
    pts.push_back({right, 40});
    return pts;
}

void strata(cairo_t* cr, const WorldPalette& pal, int world, double w, double h, int seed) {
    // A 420-tall column gets 7 bands at a gap of 52 and 11 at a gap of 34.
    const double gap = world == 2 ? 34 : 52;
    for (double y = 78; y < h; y += gap) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        // Both y and the seed shift the phase of the sine, so neighbouring bands do not run
        // parallel.
        for (double x = 0; x <= w; x += 40)
            cairo_line_to(cr, x, y + 6 * std::sin(x / 37.0 + y + seed));
        if (world == 4) {   // cream layers of a cake
            stroke(cr, lighten(pal.cap, 0.2), 9);
            continue;
        }
        if (world == 5) {   // lava glowing through the cracks of the basalt
            // The wide dim stroke keeps the path, so the narrow bright one can run along its
            // middle.
            stroke(cr, pal.accent.withAlpha(0.35), 7, true);
            stroke(cr, lighten(pal.accent, 0.4), 2);
            continue;
        }
        stroke(cr, (world == 2 ? pal.earthLight : pal.earthShade).withAlpha(0.55), world == 2 ? 7 : 3);
    }
}

void stones(cairo_t* cr, const WorldPalette& pal, int world, double w, double h, int seed) {
    // One stone per 9000 square pixels, rounded down: 560 x 420 gives 26, 220 x 380 gives 9.
    const int n = int(w * h / 9000);
    for (int i = 0; i < n; ++i) {
        // Place and size depend on the index, not on a running generator, so drawing one stone
        // differently does not shift the others.
        const double x = 14 + hash01(seed, i, 4) * (w - 60);
        const double y = 80 + hash01(seed, i, 5) * (h - 110);
        const double r = 4 + 8 * hash01(seed, i, 6);
        if (world == 4) {   // candy bits in the chocolate
            const Rgb candy[] = {hex(0xff5c8a), hex(0x6ff0e0), hex(0xffe14d), hex(0xffffff)};
            pathRoundRect(cr, x, y, r * 1.6, r * 0.7, r * 0.35);
            fillOutlined(cr, candy[i % 4], pal.outline, 1.5);
            continue;
        }
        // Worlds 3, 5 and 6 turn only some indices into special stones; the rest fall through to
        // the plain pebbles at the end. World 4 has no pebbles, as its branch takes each index.
        if (world == 5 && i % 4 == 0) {   // embers
            glow(cr, x, y, r * 2.2, pal.accent.withAlpha(0.6));
            pathCircle(cr, x, y, r * 0.5);
            fill(cr, hex(0xffd27a));
            continue;
        }
        if (world == 6 && i % 3 == 0) {   // shells in the coral
            pathEllipse(cr, x, y, r * 1.2, r * 0.9);
            fillOutlined(cr, hex(0xfff6ea), pal.earthShade, 1.5);
            for (int k = -1; k <= 1; ++k) {
                lineTo2(cr, {x, y + r * 0.8}, {x + k * r * 0.7, y - r * 0.6});
                stroke(cr, pal.earthShade, 1.2);
            }
            continue;
        }
        if (world == 3 && i % 3 == 0) {   // frozen crystals
            pathPolygon(cr, {{x, y - r * 1.4}, {x + r * 0.7, y}, {x, y + r * 1.4}, {x - r * 0.7, y}});
            fillOutlined(cr, lighten(pal.accent, 0.3), pal.outline.withAlpha(0.7), 1.5);
            continue;
        }
        pathEllipse(cr, x, y, r * 1.3, r);
        fill(cr, (i % 2 ? pal.earthLight : pal.rock), true);
        stroke(cr, pal.earthShade, 2);
    }
}

void column(cairo_t* cr, int world, double w, double h, int seed) {
    const WorldPalette& pal = worldPalette(world);
    pathSmooth(cr, columnOutline(w, h, seed));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w - 30, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, pal.earthLight.r, pal.earthLight.g, pal.earthLight.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, pal.earth.r, pal.earth.g, pal.earth.b);
    cairo_pattern_add_color_stop_rgb(g, 1, pal.earthShade.r, pal.earthShade.g, pal.earthShade.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one can be dropped right away.
    cairo_pattern_destroy(g);
    {
        // Limits the clip to this block; otherwise the cap and hanging bits drawn later would be
        // cut off at the column's edge.
        Saved s(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        strata(cr, pal, world, w, h, seed);
        stones(cr, pal, world, w, h, seed);
        // Shading follows the bands and stones so that it darkens them too. This part deepens from
        // 45% of the height (y = 189 at h = 420) to the bottom; the next is darkest at y = 40 and
        // gone by 76, like a shadow under the cap.
        cairo_rectangle(cr, 0, h * 0.45, w, h * 0.55);
        fillV(cr, darken(pal.earthShade, 0.3).withAlpha(0), darken(pal.earthShade, 0.3).withAlpha(0.55),
              h * 0.45, h);
        cairo_rectangle(cr, 0, 40, w, 36);
        fillV(cr, darken(pal.earthShade, 0.4).withAlpha(0.5), darken(pal.earthShade, 0.4).withAlpha(0), 40, 76);
    }
    stroke(cr, pal.outline, 3.5);
}

void hangingBits(cairo_t* cr, int world, double w, int seed) {
    const WorldPalette& pal = worldPalette(world);
    // The step of 26 to 46 is hashed from the x being left, so the spacing is uneven but
    // repeatable. Worlds without a branch below, such as 2 and 4, get nothing.
    for (double x = 22; x < w - 50; x += 26 + 20 * hash01(seed, int(x), 7)) {
        const double len = 10 + 22 * hash01(seed, int(x), 8);
        if (world == 3) {   // icicles under the snow
            pathPolygon(cr, {{x - 5, 54}, {x + 5, 54}, {x, 54 + len}});
            fillOutlined(cr, lighten(pal.accent, 0.55), pal.outline, 2);
        } else if (world == 5) {   // lava dripping from under the ash
            // With len = 20 the drop is centred at y = 66 and reaches from 57 to 75.
            pathEllipse(cr, x, 54 + len * 0.6, 4.5, len * 0.45);
            fillOutlined(cr, pal.accent, pal.outline, 2);
        } else if (world == 6) {   // vines hanging from the sand
            cairo_new_path(cr);
            cairo_move_to(cr, x, 54);
            cairo_curve_to(cr, x + 6, 54 + len * 0.5, x - 6, 54 + len, x + 3, 54 + len * 1.5);
            stroke(cr, hex(0x2f9e5a), 3.5);
            // A leaf at the vine's tip, which hangs 1.5 * len below y = 54, so just under 48
            // pixels at most.
            pathEllipse(cr, x + 4, 54 + len * 1.5, 5, 3);
            fillOutlined(cr, hex(0x52c870), pal.outline, 1.2);
        } else if (world == 1) {   // roots
            cairo_new_path(cr);
            cairo_move_to(cr, x, 54);
            cairo_curve_to(cr, x + 4, 54 + len * 0.4, x - 4, 54 + len * 0.7, x + 2, 54 + len);
            stroke(cr, pal.earthShade, 3);
        }
    }
}

Frame island(const IslandKind& kind, int world) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d.png", kind.name, world);
    // Shared by all the layers of one picture: a width of 560 in world 3 gives 3920 + 393 = 4313.
    const int seed = kind.w * 7 + world * 131;
    return makeFrame(name, kind.w, kind.h, [&](cairo_t* cr) {
        column(cr, world, kind.w, kind.h, seed);
        drawSurfaceCap(cr, world, 0, kind.w - 8, kIslandTop, 28, seed, true, true);
        hangingBits(cr, world, kind.w, seed);
        drawSurfaceDetails(cr, world, 14, kind.w - 30, kIslandTop, seed);
    });
}

} // namespace

std::vector<Frame> drawIslands() {
    std::vector<Frame> frames;
    // Grouped by size, then by world counted from 1, so island_long_1.png comes first.
    for (const IslandKind& kind : kKinds)
        for (int world = 1; world <= kWorldCount; ++world) frames.push_back(island(kind, world));
    return frames;
}

} // namespace artgen
