#pragma once

#include <vector>

struct SDL_Surface;

namespace pond::render_detail {

// A rectangle of a picture, in texels, and whether every pixel in it is opaque.
struct CoverPiece {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
};

// Where a region of a picture has anything to draw: the fully transparent parts left out and
// the fully opaque ones marked, so the software renderer copies those without blending and
// blends only the rest. Found once per region of a picture, on its first large draw.
struct Coverage {
    std::vector<CoverPiece> pieces;
};

// The region [x, x + w) x [y, y + h) of a 32-bit ARGB surface, cut into tiles of kCoverTile
// texels, each tile left out, opaque or mixed, and tiles of one kind merged into rectangles.
Coverage CoverageOf(const SDL_Surface* surface, int x, int y, int w, int h);

inline constexpr int kCoverTile = 16;

} // namespace pond::render_detail
