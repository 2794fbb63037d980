/*
 * Paints the layers of the scrolling backgrounds, each into a Strip: a window of w by h pixels
 * onto a panorama that repeats after s.period. Things are placed at fixed positions within the
 * period, and eachCopy turns such a position into the strip's own x wherever a copy may show.
 * Skylines use wave, which repeats with the same period. Sizes and offsets come from hash01 with
 * the item's index or period position, never from the strip's x, so neighbouring strips agree at
 * their shared edge. Within a layer, what is drawn later stands nearer.
 */
#include "Scenery.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <functional>

namespace artgen::scenery {

// A periodic wave: sum of sines whose frequencies are whole multiples of the period.
double wave(const Strip& s, double lx, std::initializer_list<std::array<double, 3>> terms) {
    // One period is one full turn of g, so a frequency of 2 gives two waves and ends where it
    // began. A fraction such as 2.5 would leave a step where the panorama repeats. The amplitudes
    // are pixels, and their sum bounds the result in both directions.
    const double g = (lx + s.offset) * 2 * kPi / s.period;
    double y = 0;
    for (const auto& [amp, freq, phase] : terms) y += amp * std::sin(g * freq + phase);
    return y;
}

// Traces the region under a skyline height(x) (pixels above the bottom) and closes it.
void pathSkyline(cairo_t* cr, const Strip& s, const std::function<double(double)>& height) {
    // The outline starts and ends 6 px outside the strip, so the 3 px stroke along its sides and
    // bottom stays out of the picture. Heights count upwards while y counts down, hence s.h -
    // height(x).
    cairo_new_path(cr);
    cairo_move_to(cr, -6, s.h + 6);
    for (double x = -6; x <= s.w + 6; x += 3) cairo_line_to(cr, x, s.h - height(x));
    cairo_line_to(cr, s.w + 6, s.h + 6);
    cairo_close_path(cr);
}

void band(cairo_t* cr, const Strip& s, const std::function<double(double)>& height, Rgb top,
          Rgb bottom, Rgb line, double topY) {
    // The fill keeps the path so that the stroke can use it. topY only sets where the gradient
    // starts; the crest itself comes from height.
    pathSkyline(cr, s, height);
    fillV(cr, top, bottom, topY, s.h, true);
    stroke(cr, line, 3);
}

// x is a position within the period, and w is half the width of the foot.
struct Peak {
    double x, h, w;
};

std::vector<Peak> peaks(const Strip& s, int n, int seed, double minH, double maxH) {
    std::vector<Peak> out;
    // Each peak has its own slot and moves by up to 0.6 of it, so peaks never change order. With a
    // period of 1400 and n = 7 the slots are 200 px: the first peak lies within 0 to 120, the
    // second within 200 to 320.
    for (int i = 0; i < n; ++i)
        out.push_back({s.period * (i + 0.6 * hash01(seed, i, 1)) / n,
                       minH + (maxH - minH) * hash01(seed, i, 2), 130 + 110 * hash01(seed, i, 3)});
    return out;
}

void mountainRange(cairo_t* cr, const Strip& s, int seed, double minH, double maxH, Rgb base, Rgb shade,
                   bool snow, Rgb skyBottom) {
    struct {
        Rgb skyBottom;
    } pal{skyBottom};
    auto ps = peaks(s, 7, seed, minH, maxH);
    // Tall peaks go first so that lower ones stand in front of them. The stable sort keeps equal
    // heights in the same order in every strip.
    std::stable_sort(ps.begin(), ps.end(), [](const Peak& a, const Peak& b) { return a.h > b.h; });
    const Rgb line = darken(shade, 0.25);
    // A pale block along the bottom closes the gaps between the feet of the peaks.
    cairo_rectangle(cr, -4, s.h - minH * 0.5, s.w + 8, minH);
    fill(cr, mix(base, pal.skyBottom, 0.5));
    for (const Peak& p : ps) eachCopy(s, p.x, p.w, [&](double px) {
        const double top = s.h - p.h;
        // The summit shifts by up to 0.15 of p.w to either side. It is keyed by p.x, not px, so
        // all copies of a peak lean alike.
        const double lean = (hash01(seed, int(p.x), 4) - 0.5) * p.w * 0.3;
        auto outline = [&] {
            pathPolygon(cr, {{px - p.w, s.h + 4}, {px - p.w * 0.45, top + p.h * 0.42}, {px + lean, top},
                             {px + p.w * 0.5, top + p.h * 0.48}, {px + p.w, s.h + 4}});
        };
        outline();
        fillV(cr, base, mix(base, pal.skyBottom, 0.55), top, s.h);
        Saved clip(cr);
        outline();
        cairo_clip(cr);
        // This shaded flank reaches beyond the mountain on purpose; the clip trims it to the
        // outline.
        pathPolygon(cr, {{px + lean, top}, {px + p.w * 1.2, s.h}, {px + lean * 0.5 + p.w * 0.08, s.h}});
        fill(cr, shade.withAlpha(0.4));
        // Only peaks in the upper 65 percent of the height range carry snow: with 210 to 400,
        // those above 276.5.
        if (snow && p.h > minH + (maxH - minH) * 0.35) {
            const double sd = p.h * 0.2, sw = p.w * 0.2;
            pathPolygon(cr, {{px + lean - sw * 1.6, top + sd * 1.4}, {px + lean, top - 4},
                             {px + lean + sw * 1.6, top + sd * 1.4}, {px + lean + sw * 0.6, top + sd},
                             {px + lean, top + sd * 1.5}, {px + lean - sw * 0.7, top + sd * 0.9}});
            fill(cr, Rgb{1, 1, 1, 0.95});
        }
        // The clip has to go before the final stroke, or the outer half of the line would be lost.
        cairo_reset_clip(cr);
        outline();
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        stroke(cr, line, 3);
    });
}

void roundTree(cairo_t* cr, double x, double groundY, double size, Rgb leaf, Rgb shade, Rgb line) {
    strokeOutlined(cr, {{x, groundY}, {x, groundY - 70 * size}}, 14 * size, hex(0x8a5a32), line, 2.5);
    const Pt blobs[] = {{0, -95}, {-26, -75}, {26, -72}, {0, -62}};
    const double rs[] = {36, 28, 30, 30};
    auto canopy = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i)
            pathCircle(cr, x + blobs[i].x * size, groundY + blobs[i].y * size, rs[i] * size);
    };
    // Stroking all the blobs first and filling them afterwards hides the lines where they overlap
    // and leaves 3 px around the whole crown. At size 1 the crown tops out 131 px above the ground
    // and reaches 56 px sideways.
    canopy();
    stroke(cr, line, 6);
    canopy();
    fillRadial(cr, x - 12 * size, groundY - 100 * size, 80 * size, lighten(leaf, 0.25), shade);
    shine(cr, x - 12 * size, groundY - 108 * size, 12 * size, 6 * size, 0.25, -0.4);
}

void pine(cairo_t* cr, double x, double groundY, double size, Rgb leaf, Rgb shade, Rgb line) {
    strokeOutlined(cr, {{x, groundY}, {x, groundY - 30 * size}}, 10 * size, hex(0x7a4a2a), line, 2.5);
    // The tiers go from the bottom up, each covering the tip of the one below: the first tip is at
    // 80 * size, the second base at 56 * size. The whole tree is 144 * size tall.
    for (int tier = 0; tier < 3; ++tier) {
        const double by = groundY - (24 + tier * 32) * size, hw = (44 - tier * 10) * size;
        pathPolygon(cr, {{x - hw, by}, {x, by - 56 * size}, {x + hw, by}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillV(cr, lighten(leaf, 0.15), shade, by - 56 * size, by, true);
        stroke(cr, line, 3);
    }
}

void cloud(cairo_t* cr, double x, double y, double scale) {
    const Pt puffs[] = {{-50, 10}, {-20, -14}, {18, -22}, {50, 0}, {0, 12}};
    const double rs[] = {28, 34, 38, 30, 30};
    auto shape = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) pathCircle(cr, x + puffs[i].x * scale, y + puffs[i].y * scale, rs[i] * scale);
    };
    // The same stroke-then-fill order joins the puffs into one outline. The gradient spans the
    // cloud from its top at -60 to about its bottom at 40, both times scale.
    shape();
    stroke(cr, hex(0xa9d4ee), 5 * scale);
    shape();
    fillV(cr, hex(0xffffff), hex(0xdff1fb), y - 60 * scale, y + 40 * scale);
}

void tintedCloud(cairo_t* cr, double x, double y, double scale, Rgb light, Rgb shade) {
    const Pt puffs[] = {{-50, 10}, {-20, -14}, {18, -22}, {50, 0}, {0, 12}};
    const double rs[] = {28, 34, 38, 30, 30};
    auto shape = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) pathCircle(cr, x + puffs[i].x * scale, y + puffs[i].y * scale, rs[i] * scale);
    };
    shape();
    stroke(cr, shade, 5 * scale);
    shape();
    fillV(cr, light, mix(light, shade, 0.4), y - 60 * scale, y + 40 * scale);
}

void mountains(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    mountainRange(cr, s, 5, 210, 400, pal.far, pal.farShade, true, pal.skyBottom);
}

void menuMountains(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    mountainRange(cr, s, 9, 160, 320, mix(pal.far, hex(0x8fb4e0), 0.5), hex(0x6c8cc0), true, pal.skyBottom);
}

void hills(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    const Rgb back = mix(pal.hill, pal.skyBottom, 0.35);
    // The back ridge stays between 150 and 290 px and the front one between 90 and 210. The small
    // trees stand on the back ridge, sunk 8 px into it, and the front band then covers whatever
    // lies behind it.
    auto backH = [&](double x) { return 220 + wave(s, x, {{40, 2, 1}, {22, 5, 0.3}, {8, 11, 2}}); };
    auto frontH = [&](double x) { return 150 + wave(s, x, {{36, 3, 2}, {18, 7, 0.5}, {6, 13, 1}}); };
    band(cr, s, backH, back, mix(back, pal.hillShade, 0.5), darken(back, 0.25), s.h - 280);
    for (int i = 0; i < 14; ++i) {
        const double gx = s.period * (i + 0.5 * hash01(3, i, 1)) / 14;
        eachCopy(s, gx, 30, [&](double lx) {
            const double gy = s.h - backH(lx) + 8;
            roundTree(cr, lx, gy, 0.32 + 0.12 * hash01(3, i, 2), back, mix(back, pal.treeShade, 0.4), darken(back, 0.3));
        });
    }
    band(cr, s, frontH, pal.hill, pal.hillShade, darken(pal.hillShade, 0.3), s.h - 200);
}

void menuHills(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    auto h = [&](double x) { return 150 + wave(s, x, {{34, 2, 0.7}, {20, 5, 2}, {7, 9, 0.1}}); };
    for (int i = 0; i < 6; ++i) {
        const double gx = s.period * (i + 0.4 * hash01(8, i, 1)) / 6;
        eachCopy(s, gx, 60, [&](double lx) {
            // The feet go 16 px below the crest, and the band drawn after the loop hides them.
            // Dividing by 150 below suits both kinds of tree, as they are at most 144 * size tall:
            // gy = 98 limits size to 0.6.
            const double gy = s.h - h(lx) + 16;
            // A tree on a high crest stays smaller, so that its top stays inside the picture.
            const double size = std::min(0.5 + 0.2 * hash01(8, i, 2), (gy - 8) / 150);
            if (i % 2) pine(cr, lx, gy, size, pal.tree, pal.treeShade, darken(pal.treeShade, 0.35));
            else roundTree(cr, lx, gy, size, pal.tree, pal.treeShade, darken(pal.treeShade, 0.35));
        });
    }
    band(cr, s, h, mix(pal.hill, pal.cap, 0.3), pal.hillShade, darken(pal.hillShade, 0.3), s.h - 190);
}

void trees(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    const Rgb line = darken(pal.treeShade, 0.35);
    auto groundH = [&](double x) { return 80 + wave(s, x, {{12, 3, 0.4}, {6, 8, 1.1}}); };
    for (int i = 0; i < 8; ++i) {
        const double gx = s.period * (i + 0.55 * hash01(4, i, 1)) / 8;
        const double size = 1.1 + 0.6 * hash01(4, i, 2);
        // The margin grows with the tree: a round crown reaches 56 * size sideways, so 70 * size
        // also catches copies whose trunk is outside the strip.
        eachCopy(s, gx, 70 * size, [&](double lx) {
            const double gy = s.h - groundH(lx) + 20;
            if (hash01(4, i, 3) < 0.35) pine(cr, lx, gy, size * 0.9, pal.tree, pal.treeShade, line);
            else roundTree(cr, lx, gy, size, pal.tree, pal.treeShade, line);
        });
    }
    band(cr, s, groundH, pal.treeShade, darken(pal.treeShade, 0.2), line, s.h - 100);
}

void bushRow(cairo_t* cr, const Strip& s, int seed, double baseH, double minR, double maxR, Rgb leaf, Rgb shade, Rgb line) {
    const int n = int(s.period / 90);
    auto clumps = [&](double grow) {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            const double gx = s.period * i / n + 30 * hash01(seed, i, 1);
            const double r = minR + (maxR - minR) * hash01(seed, i, 2);
            eachCopy(s, gx, r + 10, [&](double lx) {
                pathCircle(cr, lx, s.h - baseH - 50 * hash01(seed, i, 3) + r * 0.4, r + grow);
                pathCircle(cr, lx + r * 0.7, s.h - baseH + r * 0.6, r * 0.7 + grow);
            });
        }
        cairo_rectangle(cr, -10, s.h - baseH, s.w + 20, baseH + 10);
    };
    // The clumps are filled 3 px larger in the line colour, then at true size on top, which leaves
    // an outline around the joined shape only. Both passes must place the circles identically, so
    // everything but grow comes from i and the seed.
    clumps(3);
    fill(cr, line);
    clumps(0);
    fillV(cr, lighten(leaf, 0.2), shade, s.h - baseH - maxR * 1.2, s.h);
}

void bushes(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    const Rgb line = darken(pal.bushShade, 0.4);
    bushRow(cr, s, 6, 70, 40, 70, mix(pal.bush, pal.treeShade, 0.4), pal.treeShade, line);
    bushRow(cr, s, 16, 40, 30, 55, pal.bush, pal.bushShade, line);
    const int n = int(s.period / 45);
    // Flowers come last, over both rows, centred 20 to 80 px above the bottom. Every third one
    // takes the accent colour, the others are white.
    for (int i = 0; i < n; ++i) {
        const double gx = s.period * i / n + 30 * hash01(7, i, 1);
        eachCopy(s, gx, 10, [&](double lx) {
            const double y = s.h - 20 - 60 * hash01(7, i, 2);
            pathCircle(cr, lx, y, 4.5);
            fillOutlined(cr, i % 3 ? hex(0xffffff) : pal.accent, line, 1.5);
        });
    }
}

// The menu's near layer: its meadow is opaque up to ~165 px, above where the hills layer
// starts (156), so nothing behind shows through between the two.
void meadow(cairo_t* cr, const Strip& s) {
    const WorldPalette& pal = worldPalette(1);
    const Rgb line = darken(pal.treeShade, 0.4);
    // The waves add up to 11, so the edge stays between 165 and 187 px. The opaque height given
    // above rests on this: a lower base or larger waves would reduce it.
    auto groundH = [&](double x) { return 176 + wave(s, x, {{7, 2, 0.2}, {4, 7, 1.3}}); };
    for (int i = 0; i < 5; ++i) {   // a few trees behind the meadow's edge
        const double gx = s.period * (i + 0.5 * hash01(12, i, 1)) / 5;
        eachCopy(s, gx, 100, [&](double lx) {
            const double gy = s.h - groundH(lx) + 24;
            if (i % 2 == 0) roundTree(cr, lx, gy, 0.8, pal.tree, pal.treeShade, line);
            else pine(cr, lx, gy, 0.75, pal.tree, pal.treeShade, line);
        });
    }
    band(cr, s, groundH, pal.capLight, pal.capShade, darken(pal.capShade, 0.35), s.h - 185);
    for (int i = 0; i < 48; ++i) {
        const double gx = s.period * (i + hash01(13, i, 1)) / 48;
        eachCopy(s, gx, 12, [&](double lx) {
            // Flowers lie 16 to 156 px below the edge. With the edge at its lowest, 165, the last
            // centre is still 9 px above the bottom, just enough for petals that reach about 8.6
            // px down.
            const double y = s.h - groundH(lx) + 16 + 140 * hash01(13, i, 2);
            const Rgb petal = i % 3 == 0 ? pal.accent : (i % 3 == 1 ? hex(0xffffff) : hex(0xffd93b));
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * kPi / 5;
                pathCircle(cr, lx + 5 * std::cos(a), y + 4 * std::sin(a), 4);
                fillOutlined(cr, petal, line, 1.2);
            }
            pathCircle(cr, lx, y, 2.8);
            fill(cr, hex(0xffa62b));
        });
    }
}

} // namespace artgen::scenery
