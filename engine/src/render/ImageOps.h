#pragma once

struct SDL_Surface;

// Pixel work on 32-bit ARGB surfaces with straight alpha, for composing label pictures.
namespace pond::render_detail {

// "Over" of `src` onto `dst` at (x, y), with src alpha scaled by `alpha` (0..255).
void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int alpha = 255);

// A copy of `src` in one colour, its alpha taken from src and softened by a box blur of
// `radius` pixels; the copy is 2 * radius larger on each axis. Null on failure.
SDL_Surface* shadowOf(const SDL_Surface* src, int radius, unsigned char r, unsigned char g,
                      unsigned char b);

} // namespace pond::render_detail
