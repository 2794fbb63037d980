/*
 * Sorts the pixels of a surface region into rectangles that are opaque or mixed, by reading the
 * alpha byte of 32-bit pixels. CoverageOf clamps the region and walks it in bands one tile high.
 * RunsOf cuts a band into runs, asking KindOf about each tile, and a run that lines up with one of
 * the band above is joined to it before the pieces go out.
 */
#include "Coverage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace pond::render_detail {

namespace {

enum class Kind { Empty, Opaque, Mixed };

// Once a finished row has shown both ink and a non-opaque pixel, later rows can't change the
// answer, so the scan stops there. An empty rectangle would count as opaque, but RunsOf passes at
// least one pixel.
Kind KindOf(const SDL_Surface* surface, int x0, int y0, int x1, int y1) {
    bool anyInk = false, allOpaque = true;
    for (int y = y0; y < y1; ++y) {
        // The pitch is in bytes, so the row offset is added before the cast and x0, in pixels,
        // after it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
                              static_cast<const std::uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                          x0;
        for (int x = 0; x < x1 - x0; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            anyInk = anyInk || alpha != 0;
            allOpaque = allOpaque && alpha == 255;
        }
        if (anyInk && !allOpaque) return Kind::Mixed;
    }
    return allOpaque ? Kind::Opaque : anyInk ? Kind::Mixed : Kind::Empty;
}

// One band of rows cut into runs of tiles of one kind (empty runs left out).
std::vector<CoverPiece> RunsOf(const SDL_Surface* surface, int x0, int x1, int y0, int y1) {
    std::vector<CoverPiece> runs;
    Kind open = Kind::Empty;
    for (int x = x0; x < x1; x += kCoverTile) {
        const int right = std::min(x + kCoverTile, x1);
        const Kind kind = KindOf(surface, x, y0, right, y1);
        // An empty tile resets `open`, so equal tiles on both sides of a gap stay two runs. A 40
        // texel row of opaque tiles (16, 16, 8) becomes one run of width 40.
        if (kind != Kind::Empty && kind == open) {
            runs.back().w = right - runs.back().x;
            continue;
        }
        open = kind;
        if (kind != Kind::Empty) runs.push_back({x, y0, right - x, y1 - y0, kind == Kind::Opaque});
    }
    return runs;
}

} // namespace

Coverage CoverageOf(const SDL_Surface* surface, int x, int y, int w, int h) {
    Coverage coverage;
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return coverage;
    // A region reaching past the picture is cut to it: x = -5 with w = 20 gives 0..15.
    const int x0 = std::clamp(x, 0, surface->w), x1 = std::clamp(x + w, 0, surface->w);
    const int y0 = std::clamp(y, 0, surface->h), y1 = std::clamp(y + h, 0, surface->h);
    std::vector<CoverPiece> above; // the previous band's runs, still growing downwards
    for (int band = y0; band < y1; band += kCoverTile) {
        const int bottom = std::min(band + kCoverTile, y1);
        std::vector<CoverPiece> runs = RunsOf(surface, x0, x1, band, bottom);
        // A run lying exactly under one of the band above extends it.
        for (CoverPiece& run : runs) {
            const auto same = std::find_if(above.begin(), above.end(), [&run](const CoverPiece& p) {
                return p.x == run.x && p.w == run.w && p.opaque == run.opaque;
            });
            if (same == above.end()) continue;
            // The lower run takes over the upper one's top: bands 0..16 and 16..32 give y = 0, h =
            // 32. Erasing the upper one keeps it from being output as well.
            run.y = same->y;
            run.h = bottom - same->y;
            above.erase(same);
        }
        // What is left in `above` found no continuation in this band, so it is finished.
        coverage.pieces.insert(coverage.pieces.end(), above.begin(), above.end());
        above = std::move(runs);
    }
    coverage.pieces.insert(coverage.pieces.end(), above.begin(), above.end());
    return coverage;
}

} // namespace pond::render_detail
