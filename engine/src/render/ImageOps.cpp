/*
 * Blends and blurs 32-bit pixels on the CPU. compositeOver lays one surface over another with
 * straight alpha, skipping what falls outside the target. shadowOf makes a new, larger surface in
 * one colour whose alpha is a blurred copy of the source's. Both reach their pixels through row
 * and expect surfaces whose memory can be read directly.
 */
#include "ImageOps.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace pond::render_detail {

namespace {

Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}

} // namespace

void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int alpha) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* in = row(src, sy);
        Uint32* out = row(dst, dy);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 s = in[sx];
            // The pixel's own alpha scaled by the overall one, rounded to nearest.
            const Uint32 sa = ((s >> 24) * Uint32(alpha) + 127) / 255;
            if (sa == 0) continue;
            const Uint32 d = out[dx];
            const Uint32 da = d >> 24;
            const Uint32 keep = da * (255 - sa) / 255;   // what shows of dst, 0..255
            // Since sa is above 0 here and keep is at most 255 - sa, oa lies in 1..255: the
            // division in mix is never by zero and the sum fits its byte. Source alpha 128 over an
            // opaque pixel gives keep = 127 and oa = 255.
            const Uint32 oa = sa + keep;
            // Straight alpha needs the weighted sum divided by the resulting alpha; oa / 2 rounds
            // it to nearest.
            auto mix = [&](int shift) {
                const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            };
            out[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

SDL_Surface* shadowOf(const SDL_Surface* src, int radius, unsigned char r, unsigned char g,
                      unsigned char b) {
    const int w = src->w + 2 * radius, h = src->h + 2 * radius;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) return nullptr;
    std::vector<int> alpha(std::size_t(w) * h, 0), pass(std::size_t(w) * h, 0);
    // The alpha is copied in `radius` pixels from each edge, which leaves the blur room to spread.
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x)
            alpha[std::size_t(y + radius) * w + x + radius] = int(row(src, y)[x] >> 24);
    // Separable box blur: rows, then columns.
    const int span = 2 * radius + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                if (x + k >= 0 && x + k < w) sum += alpha[std::size_t(y) * w + x + k];
            // Dividing by the full span even at the border treats what lies outside as
            // transparent. With radius 1, a lone pixel of 255 becomes 85 in three columns here,
            // and 85 / 3 = 28 after the column pass. Radius 0 leaves the alpha unchanged.
            pass[std::size_t(y) * w + x] = sum / span;
        }
    const Uint32 rgb = (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    for (int y = 0; y < h; ++y) {
        Uint32* line = row(out, y);
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                if (y + k >= 0 && y + k < h) sum += pass[std::size_t(y + k) * w + x];
            // The colour is written even where alpha is 0.
            line[x] = (Uint32(sum / span) << 24) | rgb;
        }
    }
    return out;
}

} // namespace pond::render_detail
