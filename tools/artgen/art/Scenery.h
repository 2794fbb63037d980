#pragma once

#include "Draw.h"

namespace artgen::scenery {

// A horizontal cut of a pattern that repeats every `period` pixels: local x = global x - offset.
struct Strip {
    double offset, period, w, h;
};

void cloud(cairo_t* cr, double x, double y, double scale);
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
