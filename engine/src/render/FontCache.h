#pragma once

#include <string>

struct _TTF_Font;
struct SDL_Surface;

namespace pond::render_detail {

// Open fonts by (file, pixel size), shared by every label; a font that cannot be opened is
// reported once and stays null.
_TTF_Font* fontFor(const std::string& file, int pixelSize);

// Straight-alpha "over" of `src` onto `dst` at (x, y), both 32-bit ARGB, with src alpha scaled
// by `alpha` (0..255).
void compositeOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, int alpha = 255);

// A copy of `src` in one colour, its alpha taken from src and softened by a box blur of
// `radius` pixels; the copy is 2 * radius larger on each axis. Null on failure.
SDL_Surface* shadowOf(const SDL_Surface* src, int radius, unsigned char r, unsigned char g,
                      unsigned char b);

} // namespace pond::render_detail
