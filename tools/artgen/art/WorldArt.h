#pragma once

#include "../Art.h"
#include "Draw.h"

#include <vector>

namespace artgen {

// Island frames "island_big_<w>.png" etc. for worlds 1..4. The standing surface is 28 px
// below the frame top; the right 28 px and the bottom 28 px are decoration.
std::vector<Frame> drawIslands();
// Platform pieces for worlds 1..4; the standing surface is 46 px below the frame top.
std::vector<Frame> drawPlatforms();
// Crates, frog houses, pick-ups and the best-distance post.
std::vector<Frame> drawProps();

inline constexpr double kIslandTop = 28;
inline constexpr double kPlatformTop = 46;

// A cap of grass, sand, snow or frosting: flat top at `top` from x0 to x1, rounded ends,
// a dripping lower edge about `thick` below; decorations on top are the caller's.
void drawSurfaceCap(cairo_t* cr, int world, double x0, double x1, double top, double thick,
                    int seed, bool roundLeft, bool roundRight);
// Little things standing on a surface (tufts, pebbles, snow humps, sprinkles).
void drawSurfaceDetails(cairo_t* cr, int world, double x0, double x1, double top, int seed);

} // namespace artgen
