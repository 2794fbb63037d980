#include "ImageOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

namespace {

// One bilinear sample along an axis: texels `near` and `far`, the far one weighing `weight`/256.
struct Tap {
    int near = 0, far = 0;
    Uint32 weight = 0;
};

// The samples of each of `count` pixels along an axis of `texels` texels from `first`, mirrored
// when asked: `per` samples a pixel, spread evenly over the texels it covers.
std::vector<Tap> tapsAlong(int count, int first, int texels, bool mirrored, int per) {
    std::vector<Tap> taps;
    taps.reserve(std::size_t(count) * std::size_t(per));
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < per; ++k) {
            const double at = (double(i) + (double(k) + 0.5) / double(per)) / double(count);
            const double texel = (mirrored ? 1.0 - at : at) * double(texels) - 0.5;
            const double base = std::floor(texel);
            const int near = std::clamp(int(base), 0, texels - 1);
            const int far = std::clamp(int(base) + 1, 0, texels - 1);
            taps.push_back({first + near, first + far, Uint32(std::lround((texel - base) * 256.0))});
        }
    }
    return taps;
}

int samplesFor(int texels, int pixels) {
    return std::clamp(int(std::ceil(double(texels) / double(std::max(pixels, 1)))), 1, 8);
}

} // namespace

bool resampleRows(const SDL_Surface* src, const ResampleRequest& r, SDL_Surface* out, int first,
                  int rows) {
    if (src == nullptr || out == nullptr || r.width != out->w || r.height != out->h ||
        r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > src->w || r.y + r.h > src->h)
        return false;
    const int last = std::min(r.height, first + rows);
    // Across the picture and down it, in texels of the texture: a turned picture's rows run
    // down the texture's columns, its columns along the texture's rows from the right.
    const int acrossTexels = r.turned ? r.h : r.w, downTexels = r.turned ? r.w : r.h;
    const int perAcross = samplesFor(acrossTexels, r.width);
    const int perDown = samplesFor(downTexels, r.height);
    const std::vector<Tap> across =
        tapsAlong(r.width, r.turned ? r.y : r.x, acrossTexels, r.flipX, perAcross);
    const std::vector<Tap> down =
        tapsAlong(r.height, r.turned ? r.x : r.y, downTexels, r.turned != r.flipY, perDown);
    const Uint32 samples = Uint32(perAcross * perDown);
    const auto texel = [src](int column, int line) {
        return row(src, line)[column];
    };
    // Colours weighed by their alpha, so that transparent texels lend none to their neighbours.
    const auto add = [](Uint32 pixel, Uint32 weight, std::uint64_t (&sum)[4]) {
        const std::uint64_t a = std::uint64_t(pixel >> 24) * weight;
        sum[0] += a;
        sum[1] += ((pixel >> 16) & 0xFF) * a;
        sum[2] += ((pixel >> 8) & 0xFF) * a;
        sum[3] += (pixel & 0xFF) * a;
    };
    const Uint32 tint[4] = {r.tint.a, r.tint.r, r.tint.g, r.tint.b};
    for (int y = std::max(first, 0); y < last; ++y) {
        Uint32* line = row(out, y);
        for (int x = 0; x < r.width; ++x) {
            std::uint64_t sum[4] = {0, 0, 0, 0}; // alpha, then red, green, blue times alpha
            for (int j = 0; j < perDown; ++j) {
                const Tap& d = down[std::size_t(y * perDown + j)];
                for (int i = 0; i < perAcross; ++i) {
                    const Tap& a = across[std::size_t(x * perAcross + i)];
                    // Texel columns and lines of the four corners of the sample.
                    const int c0 = r.turned ? d.near : a.near, c1 = r.turned ? d.far : a.far;
                    const int l0 = r.turned ? a.near : d.near, l1 = r.turned ? a.far : d.far;
                    const Uint32 wc = r.turned ? d.weight : a.weight;
                    const Uint32 wl = r.turned ? a.weight : d.weight;
                    add(texel(c0, l0), (256 - wc) * (256 - wl), sum);
                    add(texel(c1, l0), wc * (256 - wl), sum);
                    add(texel(c0, l1), (256 - wc) * wl, sum);
                    add(texel(c1, l1), wc * wl, sum);
                }
            }
            const Uint32 alpha = Uint32((sum[0] / samples + 32768) >> 16);
            if (alpha == 0) {
                line[x] = 0;
                continue;
            }
            Uint32 channels[4];
            channels[0] = std::min<Uint32>(255, (alpha * tint[0] + 127) / 255);
            const double perAlpha = 1.0 / double(sum[0]);
            for (int c = 1; c < 4; ++c) {
                const Uint32 straight =
                    std::min<Uint32>(255, Uint32(double(sum[c]) * perAlpha + 0.5));
                channels[c] = (straight * tint[c] + 127) / 255;
            }
            line[x] = channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | channels[3];
        }
    }
    return true;
}

} // namespace pond::render_detail
