/*
 * Paints a world's backdrop as a still sky and scrolling far, middle and near layers, choosing
 * shapes and colours by world number. Each scrolling layer is described by a Strip, which says
 * what part of a repeating period the frame shows. Scenery gets its place in the period from
 * hash01 with fixed seeds, and scenery::eachCopy calls the painter with the x to draw at in the
 * frame. Within a painter, order is depth: what is drawn later covers what came before, and plants
 * rely on this to have their feet hidden by the hills.
 */
#include "WorldBackdrops.h"

#include "Scenery.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

using scenery::Strip;

// Width of every scrolling frame and the period of the far and middle layers. It is twice kSkyW,
// so the doubled sky spans the same width; change the two together.
constexpr int kW = 1136;
constexpr int kSkyW = 568; // the sky is a soft gradient: drawn at half size, shown doubled
constexpr int kSkyH = 320;

// ---- skies ----

void stars(cairo_t* cr, int seed, int count, double h) {
    // The last argument of hash01 picks a separate value for x, y, size and brightness, so they
    // vary independently. Radii run from 0.6 to 1.8 and opacity from 0.5 to 1.
    for (int i = 0; i < count; ++i) {
        const double x = kSkyW * hash01(seed, i, 1), y = h * hash01(seed, i, 2);
        pathCircle(cr, x, y, 0.6 + 1.2 * hash01(seed, i, 3));
        fill(cr, Rgb{1, 1, 1, 0.5 + 0.5 * hash01(seed, i, 4)});
    }
}

void skyOf(cairo_t* cr, int world) {
    const WorldPalette& pal = worldPalette(world);
    cairo_rectangle(cr, 0, 0, kSkyW, kSkyH);
    // The gradient reaches its bottom colour at 288 of the 320 px.
    fillV(cr, pal.skyTop, pal.skyBottom, 0, kSkyH * 0.9);
    switch (world) {
    case 2: // a low, huge desert sun
        glow(cr, 400, 190, 190, pal.sun.withAlpha(0.8));
        pathCircle(cr, 400, 190, 52);
        // The highlight's centre lies 8 px up and left of the disc's, which makes the sun look
        // round. The glow comes first so that the disc stays crisp on top of it.
        fillRadial(cr, 392, 182, 56, hex(0xffffff), pal.sun);
        break;
    case 3: // a pale sun and the ribbons of a polar light
        // The ribbons' middles lie at y 40, 62 and 84, each swinging 18 px either way, and adding
        // the band number shifts the phase so they don't run parallel. Steps of 8 divide 568
        // evenly, so the last point falls on the right edge.
        for (int band = 0; band < 3; ++band) {
            cairo_new_path(cr);
            for (double x = 0; x <= kSkyW; x += 8) {
                const double y = 40 + band * 22 + 18 * std::sin(x / 70.0 + band);
                x == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            stroke(cr, (band == 1 ? hex(0x9affd0) : hex(0x8fd8ff)).withAlpha(0.35), 14);
        }
        glow(cr, 120, 150, 90, hex(0xffffff, 0.7));
        pathCircle(cr, 120, 150, 26);
        fill(cr, hex(0xffffff));
        break;
    case 4: // a candy night: stars and a big moon
        // Stars go in before the moon, which then covers those behind it.
        stars(cr, 44, 90, kSkyH * 0.7);
        glow(cr, 430, 80, 110, pal.sun.withAlpha(0.5));
        pathCircle(cr, 430, 80, 36);
        fillRadial(cr, 422, 72, 40, hex(0xffffff), pal.sun);
        pathCircle(cr, 442, 72, 7);
        fill(cr, darken(pal.sun, 0.12));
        break;
    case 5: // smoke drifting across an ember glow
        glow(cr, 300, 300, 320, hex(0xff5a1a, 0.55));
        stars(cr, 55, 25, kSkyH * 0.35);
        for (int i = 0; i < 4; ++i)
            scenery::tintedCloud(cr, 70 + i * 140, 50 + 50 * hash01(5, i, 1), 0.4,
                                 hex(0x7a5260), hex(0x4e3442));
        break;
    // World 1 and any number without a case of its own end up here.
    default: // the lagoon: a bright sun and fair-weather clouds
        glow(cr, 450, 70, 140, pal.sun.withAlpha(0.8));
        pathCircle(cr, 450, 70, 30);
        fillRadial(cr, 445, 65, 34, hex(0xffffff), pal.sun);
        scenery::cloud(cr, 90, 70, 0.45);
        scenery::cloud(cr, 290, 120, 0.35);
        scenery::cloud(cr, 520, 160, 0.3);
        break;
    }
}

// ---- far layers ----

void mesas(cairo_t* cr, const Strip& s, const WorldPalette& pal) {
    const Rgb line = darken(pal.farShade, 0.3);
    for (int i = 0; i < 5; ++i) {
        // The period is cut into five slots of about 227 px and each mesa moves at most half a
        // slot, so they stay spread out without looking evenly spaced.
        const double gx = s.period * (i + 0.5 * hash01(21, i, 1)) / 5;
        const double w = 120 + 120 * hash01(21, i, 2), h = 150 + 170 * hash01(21, i, 3);
        // The reach given is the half width at the foot, where the sides have spread 40 px beyond
        // the flat top.
        scenery::eachCopy(s, gx, w + 40, [&](double lx) {
            // The foot lies 4 px below the frame, which keeps its outline out of sight.
            pathPolygon(cr, {{lx - w - 40, s.h + 4}, {lx - w, s.h - h}, {lx + w, s.h - h},
                             {lx + w + 40, s.h + 4}});
            fillV(cr, pal.far, mix(pal.far, pal.skyBottom, 0.5), s.h - h, s.h, true);
            stroke(cr, line, 3);
            for (double y = s.h - h + 30; y < s.h; y += 36) { // the rock's layers
                // Widens each line with depth to follow the sloping sides: with h = 180, the first
                // line, 30 px down, reaches 40 * 30 / 180, about 7 px, past the top's half width.
                lineTo2(cr, {lx - w - 40 * (y - s.h + h) / h, y}, {lx + w + 40 * (y - s.h + h) / h, y});
                stroke(cr, pal.farShade.withAlpha(0.45), 4);
            }
        });
    }
}

void candyPeaks(cairo_t* cr, const Strip& s, const WorldPalette& pal) {
    const Rgb line = darken(pal.farShade, 0.35);
    for (int i = 0; i < 7; ++i) {
        const double gx = s.period * (i + 0.6 * hash01(41, i, 1)) / 7;
        const double r = 90 + 70 * hash01(41, i, 2), h = 160 + 200 * hash01(41, i, 3);
        scenery::eachCopy(s, gx, r + 10, [&](double lx) {
            cairo_new_path(cr);
            cairo_move_to(cr, lx - r, s.h + 4);
            // A cubic curve with both control points at one height climbs only three quarters of
            // the way to them. With h = 200 the peak is about 150 px above the bottom, which is
            // why the frosting below is placed from h * 0.75.
            cairo_curve_to(cr, lx - r, s.h - h, lx + r, s.h - h, lx + r, s.h + 4);
            fillV(cr, pal.far, mix(pal.far, pal.skyBottom, 0.4), s.h - h, s.h, true);
            stroke(cr, line, 3);
            // frosting dripping from the top
            cairo_new_path(cr);
            const double top = s.h - h * 0.75;
            cairo_move_to(cr, lx - r * 0.55, top + 20);
            cairo_curve_to(cr, lx - r * 0.4, s.h - h * 1.02, lx + r * 0.4, s.h - h * 1.02, lx + r * 0.55, top + 20);
            // Works from right to left, each scallop starting where the last one ended. The
            // control points are 20 px lower than the ends, so a drip hangs 15 px, and the row
            // leads back to the frosting's left corner.
            for (double x = r * 0.55; x > -r * 0.55; x -= r * 0.22)
                cairo_curve_to(cr, lx + x, top + 40, lx + x - r * 0.11, top + 40, lx + x - r * 0.22, top + 20);
            fillOutlined(cr, hex(0xffe6f4), line, 2.5);
        });
    }
}

void volcanoes(cairo_t* cr, const Strip& s, const WorldPalette& pal) {
    const Rgb line = darken(pal.farShade, 0.4);
    for (int i = 0; i < 3; ++i) {
        const double gx = s.period * (i + 0.4 * hash01(51, i, 1)) / 3;
        const double w = 230 + 80 * hash01(51, i, 2), h = 250 + 120 * hash01(51, i, 3);
        scenery::eachCopy(s, gx, w + 10, [&](double lx) {
            const double top = s.h - h;
            // The glow is laid down before the cone, so the mountain hides its lower part and it
            // shows around the crater.
            glow(cr, lx, top, 120, pal.accent.withAlpha(0.55));
            pathPolygon(cr, {{lx - w, s.h + 4}, {lx - 34, top}, {lx + 34, top}, {lx + w, s.h + 4}});
            fillV(cr, pal.far, pal.farShade, top, s.h, true);
            stroke(cr, line, 3);
            // lava running down from the crater
            cairo_new_path(cr);
            cairo_move_to(cr, lx - 10, top + 2);
            cairo_curve_to(cr, lx - 30, top + h * 0.3, lx + 20, top + h * 0.5, lx - 10, top + h * 0.8);
            stroke(cr, pal.accent, 7);
            // The first stroke used up the path, so the same curve is built again for the thin
            // bright core. A change to one curve must be made to both.
            cairo_move_to(cr, lx - 10, top + 2);
            cairo_curve_to(cr, lx - 30, top + h * 0.3, lx + 20, top + h * 0.5, lx - 10, top + h * 0.8);
            stroke(cr, hex(0xffd27a), 2.5);
        });
    }
}

void sea(cairo_t* cr, const Strip& s, const WorldPalette& pal) {
    for (int i = 0; i < 4; ++i) { // far islands on the horizon
        const double gx = s.period * (i + 0.5 * hash01(61, i, 1)) / 4;
        const double w = 70 + 90 * hash01(61, i, 2), h = 40 + 60 * hash01(61, i, 3);
        scenery::eachCopy(s, gx, w, [&](double lx) {
            cairo_new_path(cr);
            cairo_move_to(cr, lx - w, s.h - 150);
            cairo_curve_to(cr, lx - w * 0.5, s.h - 150 - h, lx + w * 0.5, s.h - 150 - h, lx + w, s.h - 150);
            fillOutlined(cr, mix(pal.hill, pal.skyBottom, 0.45), darken(pal.farShade, 0.2), 2.5);
        });
    }
    // The water begins 2 px above the islands' base line and is painted over them, hiding the
    // outline along their feet. It also runs past the sides and bottom of the frame.
    cairo_rectangle(cr, -4, s.h - 152, s.w + 8, 160);
    fillV(cr, lighten(pal.far, 0.25), pal.farShade, s.h - 152, s.h);
    for (int row = 0; row < 6; ++row) // glints on the water
        for (int i = 0; i < 16; ++i) {
            // Sixteen steps of 71 make exactly 1136, so each row is evenly spaced around the
            // period, and 37 px per row staggers the rows. These are not drawn through eachCopy:
            // the farthest start, 1108, plus the longest glint, 28, just reaches the frame's
            // width.
            const double x = std::fmod(i * 71.0 + row * 37.0, s.period);
            const double y = s.h - 140 + row * 24;
            lineTo2(cr, {x, y}, {x + 18 + 10 * hash01(62, i, row), y});
            stroke(cr, Rgb{1, 1, 1, 0.45 - row * 0.05}, 2.5);
        }
}

// Shares its signature with midOf and nearOf, because layer takes any of them as a function
// pointer.
void farOf(cairo_t* cr, const Strip& s, int world) {
    const WorldPalette& pal = worldPalette(world);
    switch (world) {
    case 2: mesas(cr, s, pal); break;
    case 3: scenery::mountainRange(cr, s, 31, 220, 410, pal.far, pal.farShade, true, pal.skyBottom); break;
    case 4: candyPeaks(cr, s, pal); break;
    case 5: volcanoes(cr, s, pal); break;
    default: sea(cr, s, pal); break;
    }
}

// ---- middle layers ----

void cactus(cairo_t* cr, double x, double groundY, double size, Rgb leaf, Rgb line) {
    // x and groundY mark the foot of the plant and y grows downwards, so heights are subtracted.
    // The arms start on the trunk's centre line, leaving no gap at the joint.
    strokeOutlined(cr, {{x, groundY}, {x, groundY - 90 * size}}, 20 * size, leaf, line, 2.5);
    strokeOutlined(cr, {{x, groundY - 40 * size}, {x - 24 * size, groundY - 40 * size}, {x - 24 * size, groundY - 70 * size}},
                   12 * size, leaf, line, 2.5);
    strokeOutlined(cr, {{x, groundY - 55 * size}, {x + 22 * size, groundY - 55 * size}, {x + 22 * size, groundY - 78 * size}},
                   12 * size, leaf, line, 2.5);
}

void lollipop(cairo_t* cr, double x, double groundY, double size, Rgb candy, Rgb line) {
    strokeOutlined(cr, {{x, groundY}, {x, groundY - 80 * size}}, 6 * size, hex(0xffffff), line, 2);
    pathCircle(cr, x, groundY - 100 * size, 26 * size);
    fillOutlined(cr, candy, line, 2.5);
    cairo_new_path(cr);
    // Two full turns, with the radius growing from 0 to just under 24 * size, so the swirl stays
    // inside the candy's 26 * size. After cairo_new_path the first cairo_line_to acts as a move,
    // so no starting point is set.
    for (double a = 0; a < 4 * kPi; a += 0.2) {
        const double r = 24 * size * a / (4 * kPi);
        cairo_line_to(cr, x + r * std::cos(a), groundY - 100 * size + r * std::sin(a));
    }
    stroke(cr, hex(0xffffff, 0.8), 3 * size);
}

void palm(cairo_t* cr, double x, double groundY, double size, const WorldPalette& pal) {
    const Rgb line = pal.outline;
    const double topX = x + 22 * size, topY = groundY - 120 * size;
    cairo_new_path(cr);
    cairo_move_to(cr, x, groundY);
    cairo_curve_to(cr, x + 4 * size, groundY - 60 * size, x + 10 * size, groundY - 100 * size, topX, topY);
    // Keeps the path, so the narrower brown stroke follows the same curve and leaves 2.5 * size of
    // outline showing on each side.
    stroke(cr, line, 13 * size, true);
    stroke(cr, hex(0xb4824e), 8 * size);
    for (int leaf = 0; leaf < 6; ++leaf) {
        // Fans six leaves over half a circle, from left over the top to right. The extra 22 * size
        // makes the tips droop: the last leaf, at 0.15 radians, ends about 31 * size below the
        // crown.
        const double a = -kPi + leaf * kPi / 5 + 0.15;
        const Pt tip{topX + 62 * size * std::cos(a), topY + 62 * size * std::sin(a) + 22 * size};
        cairo_new_path(cr);
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, topX + 30 * size * std::cos(a), topY - 20 * size, tip.x, tip.y - 20 * size, tip.x, tip.y);
        cairo_curve_to(cr, tip.x - 6 * size, tip.y - 6 * size, topX + 24 * size * std::cos(a), topY - 4 * size, topX, topY);
        fillOutlined(cr, leaf % 2 ? pal.tree : lighten(pal.tree, 0.2), line, 2);
    }
}

void midOf(cairo_t* cr, const Strip& s, int world) {
    const WorldPalette& pal = worldPalette(world);
    const Rgb line = darken(pal.hillShade, 0.35);
    // Height of the hills above the frame's bottom at a frame x. Plants, hill band, lava and snow
    // all read it, so they stay together when the shape changes.
    auto height = [&](double x) { return 130 + scenery::wave(s, x, {{34, 2, 0.4}, {18, 5, 1.7}, {7, 11, 0.2}}); };
    // With a count of 0 the loop body, and its division by count, is never reached. World 5 has no
    // plants and gets lava rivers further down instead.
    const int count = world == 5 ? 0 : 9;
    for (int i = 0; i < count; ++i) {
        const double gx = s.period * (i + 0.5 * hash01(70 + world, i, 1)) / count;
        const double size = 0.6 + 0.35 * hash01(70 + world, i, 2);
        scenery::eachCopy(s, gx, 90, [&](double lx) {
            // Sets the foot 14 px below the hill's edge at this spot, so that no gap shows on a
            // slope. The band painted after this loop covers the sunken part.
            const double gy = s.h - height(lx) + 14;
            switch (world) {
            case 2: cactus(cr, lx, gy, size, hex(0x6fae4a), line); break;
            case 3: scenery::pine(cr, lx, gy, size, hex(0x3f8fb0), hex(0x1d5a7e), line);
                    pathEllipse(cr, lx, gy - 100 * size, 16 * size, 6 * size);
                    fill(cr, hex(0xffffff, 0.9));
                    break;
            case 4: lollipop(cr, lx, gy, size, i % 2 ? hex(0xff7ac8) : hex(0x6ff0e0), pal.outline); break;
            default: palm(cr, lx, gy, size * 1.2, pal); break;
            }
        });
    }
    scenery::band(cr, s, height, pal.hill, pal.hillShade, line, s.h - 170);
    if (world == 5) { // rivers of lava across the dark hills
        for (int i = 0; i < 4; ++i) {
            const double gx = s.period * (i + 0.5 * hash01(75, i, 1)) / 4;
            // Has to follow the band, or the hills would cover the lava. Three strokes share one
            // path, from a wide faint halo to a thin bright core; the first two keep the path for
            // the next.
            scenery::eachCopy(s, gx, 160, [&](double lx) {
                const double gy = s.h - height(lx) + 6;
                cairo_new_path(cr);
                cairo_move_to(cr, lx, gy);
                cairo_curve_to(cr, lx + 40, gy + 40, lx - 30, gy + 80, lx + 50, s.h + 4);
                stroke(cr, pal.accent.withAlpha(0.5), 16, true);
                stroke(cr, pal.accent, 8, true);
                stroke(cr, hex(0xffd27a), 3);
            });
        }
    }
    if (world == 3) { // snow on the hills' tops
        cairo_new_path(cr);
        // Starts and ends beyond the frame, so the line's ends are out of view. At 7 px wide and 2
        // px below the edge, the snow covers from 1.5 px above the edge to 5.5 px under it.
        for (double x = -6; x <= s.w + 6; x += 3) cairo_line_to(cr, x, s.h - height(x) + 2);
        stroke(cr, hex(0xffffff), 7);
    }
}

// ---- near layers ----

void nearOf(cairo_t* cr, const Strip& s, int world) {
    const WorldPalette& pal = worldPalette(world);
    const Rgb line = darken(pal.bushShade, 0.4);
    switch (world) {
    case 2: // dry rocks and thorn bushes
        scenery::bushRow(cr, s, 82, 46, 24, 44, pal.bush, pal.bushShade, line);
        break;
    case 3: // snow drifts
        scenery::bushRow(cr, s, 83, 50, 34, 60, hex(0xffffff), hex(0xc6e2f6), hex(0x6f9cc8));
        break;
    case 4: // gumdrops
        scenery::bushRow(cr, s, 84, 44, 30, 52, pal.bush, pal.bushShade, line);
        break;
    case 5: // black rocks
        scenery::bushRow(cr, s, 85, 40, 26, 50, pal.bush, pal.bushShade, pal.outline);
        break;
    default: // ferns
        scenery::bushRow(cr, s, 86, 50, 30, 56, pal.bush, pal.bushShade, line);
        break;
    }
    // With the near layer's period of 2272 this gives 37 details about 61 px apart, each moved by
    // up to 30 px, so they keep their order.
    const int n = int(s.period / 60);
    for (int i = 0; i < n; ++i) {
        const double gx = s.period * i / n + 30 * hash01(87, i, 1);
        scenery::eachCopy(s, gx, 14, [&](double lx) {
            // Depends on i and not on lx, so a detail gets the same height in both halves of the
            // layer and matches where they meet.
            const double y = s.h - 18 - 50 * hash01(87, i, 2);
            switch (world) {
            case 2:
                pathEllipse(cr, lx, y, 9, 6);
                fillOutlined(cr, pal.earthLight, line, 1.5);
                break;
            case 3:
                pathStar(cr, lx, y, 6, 7, 2.5);
                fillOutlined(cr, lighten(pal.accent, 0.3), pal.outline, 1.2);
                break;
            case 4:
                pathCircle(cr, lx, y, 6);
                fillOutlined(cr, i % 2 ? hex(0xff5c8a) : hex(0xffe14d), pal.outline, 1.5);
                break;
            case 5:
                glow(cr, lx, y, 12, pal.accent.withAlpha(0.7));
                pathCircle(cr, lx, y, 2.5);
                fill(cr, hex(0xffd27a));
                break;
            default:
                pathCircle(cr, lx, y, 5);
                fillOutlined(cr, i % 3 ? pal.accent : hex(0xffffff), line, 1.5);
                break;
            }
        });
    }
}

// offset is where in the period this frame begins. The painters work from the Strip alone and need
// not know which half they are drawing.
Frame layer(std::string name, int h, double offset, double period, int world,
            void (*paint)(cairo_t*, const Strip&, int)) {
    return makeFrame(std::move(name), kW, h, [&](cairo_t* cr) {
        paint(cr, Strip{offset, period, double(kW), double(h)}, world);
    });
}

} // namespace

std::vector<Frame> drawWorldBackdrop(int world) {
    const std::string n = std::to_string(world);
    std::vector<Frame> frames;
    frames.push_back(makeFrame("sky_" + n + ".png", kSkyW, kSkyH, [&](cairo_t* cr) { skyOf(cr, world); }));
    // Far and middle have a period as wide as the frame, so one picture joins up with itself.
    frames.push_back(layer("far_" + n + ".png", 420, 0, kW, world, farOf));
    frames.push_back(layer("mid_" + n + ".png", 320, 0, kW, world, midOf));
    // The near layer repeats only after 2272 px: this frame shows 0 to 1136 and the next one the
    // rest. Both need the same painter, height and period, or the scenery would break at the join.
    frames.push_back(layer("near_" + n + ".png", 200, 0, 2 * kW, world, nearOf));
    frames.push_back(layer("near_" + n + "_rightpart.png", 200, kW, 2 * kW, world, nearOf));
    return frames;
}

} // namespace artgen
