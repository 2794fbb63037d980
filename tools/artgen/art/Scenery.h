#pragma once

#include "Draw.h"

#include <array>
#include <functional>
#include <initializer_list>

namespace artgen::scenery {

// A horizontal cut of a pattern that repeats every `period` pixels: local x = global x - offset.
struct Strip {
    double offset, period, w, h;
};

void cloud(cairo_t* cr, double x, double y, double scale);
void tintedCloud(cairo_t* cr, double x, double y, double scale, Rgb light, Rgb shade);

// Pieces the layers are made of, for the backdrops of every world.
double wave(const Strip& s, double lx, std::initializer_list<std::array<double, 3>> terms);
void pathSkyline(cairo_t* cr, const Strip& s, const std::function<double(double)>& height);
void band(cairo_t* cr, const Strip& s, const std::function<double(double)>& height, Rgb top,
          Rgb bottom, Rgb line, double topY);
void mountainRange(cairo_t* cr, const Strip& s, int seed, double minH, double maxH, Rgb base,
                   Rgb shade, bool snow, Rgb skyBottom);
void roundTree(cairo_t* cr, double x, double groundY, double size, Rgb leaf, Rgb shade, Rgb line);
void pine(cairo_t* cr, double x, double groundY, double size, Rgb leaf, Rgb shade, Rgb line);
void bushRow(cairo_t* cr, const Strip& s, int seed, double baseH, double minR, double maxR,
             Rgb leaf, Rgb shade, Rgb line);
void mountains(cairo_t* cr, const Strip& s);
void hills(cairo_t* cr, const Strip& s);
void trees(cairo_t* cr, const Strip& s);
void bushes(cairo_t* cr, const Strip& s);
void menuMountains(cairo_t* cr, const Strip& s);
void menuHills(cairo_t* cr, const Strip& s);
void meadow(cairo_t* cr, const Strip& s);

// Calls `draw(localX)` for every repeat of the object at global `x` that may be visible.
template <typename Draw>
void eachCopy(const Strip& s, double x, double reach, Draw&& draw) {
    for (int k = -2; k <= 2; ++k) {
        const double lx = x - s.offset + k * s.period;
        if (lx + reach >= 0 && lx - reach <= s.w) draw(lx);
    }
}

} // namespace artgen::scenery
