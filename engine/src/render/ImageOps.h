#pragma once

#include "pond/base/Color.h"

struct SDL_Surface;

// Pixel work on 32-bit ARGB surfaces with straight alpha, for composing label pictures.
namespace pond::render_detail {

// "Over" of `src` onto `dst` at (x, y), with src alpha scaled by `alpha` (0..255).
void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int alpha = 255);

// A copy of `src` in one colour, its alpha taken from src and softened by a box blur of
// `radius` pixels; the copy is 2 * radius larger on each axis. Null on failure.
SDL_Surface* shadowOf(const SDL_Surface* src, int radius, unsigned char r, unsigned char g,
                      unsigned char b);

// The texel rectangle (x, y, w, h) of a picture (lying in it a quarter turn clockwise when
// `turned`), to be made a picture of its own: upright, mirrored as asked, `width` x `height`
// pixels large and tinted (channels and alpha multiplied by `tint`'s).
struct ResampleRequest {
    int x = 0, y = 0, w = 0, h = 0;
    bool turned = false, flipX = false, flipY = false;
    int width = 0, height = 0;
    Color4B tint{255, 255, 255, 255};
};
// Fills `rows` rows of `out` (a `width` x `height` ARGB surface) from row `first` with that
// picture of `src`: each pixel the average of bilinear samples spread over the texels it covers
// (one when it covers less than one). False when the request does not fit the surfaces.
bool resampleRows(const SDL_Surface* src, const ResampleRequest& request, SDL_Surface* out,
                  int first, int rows);

} // namespace pond::render_detail
