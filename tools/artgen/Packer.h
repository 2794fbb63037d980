#pragma once

#include <optional>
#include <span>
#include <vector>

namespace artgen {

struct PackSize {
    int width = 0, height = 0;
};

struct PackPlace {
    int x = 0, y = 0;
};

// Where each picture goes in one texture, and the texture's size.
struct PackLayout {
    int width = 0, height = 0;
    std::vector<PackPlace> places;   // one per input, in input order
};

// Packs pictures into shelves (rows), tallest first, with `padding` transparent pixels around
// every picture and along the texture's edges. Tries a range of texture widths and keeps the
// smallest area, so the same input always gives the same layout. nullopt when the pictures do
// not fit into maxSide x maxSide.
std::optional<PackLayout> packShelves(std::span<const PackSize> sizes, int padding, int maxSide);

} // namespace artgen
