#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace artgen {

// An owned cairo image surface (ARGB32, premultiplied, as cairo draws).
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// One named picture: a sprite frame in a sheet, or a standalone image.
struct Frame {
    std::string name;   // e.g. "ride_00000.png"
    Surface image;
};

// The pictures of one sprite sheet; `sheet` is the base name ("char_default" gives
// char_default.plist and char_default.png).
struct SheetArt {
    std::string sheet;
    std::vector<Frame> frames;
};

// Every sprite sheet of the game (frog skins, menu frogs, world, backgrounds, UI kit).
// Drawn by the picture code under art/; packed and written by the pipeline.
std::vector<SheetArt> drawSheets();

// Standalone images written as their own PNG files into textures/sd ("splash.png", and any
// large image that is better outside a sheet).
std::vector<Frame> drawStandaloneImages();

// The pictures of the pattern map's tileset, named after its pieces ("island_big.png",
// "box.png"...), so that the level editor shows the patterns as the game lays them.
std::vector<Frame> drawPatternPieces();

} // namespace artgen
