/*
 * Holds one row of colours for each world and hands out a row by world number. The rows are filled
 * by position, so their values must follow the field order of WorldPalette exactly. All fields
 * share one type, which means that two swapped colours still compile and only show in the
 * pictures, and a row that ends early leaves its last fields opaque black.
 */
#include "Palette.h"

namespace artgen {

namespace {

// skyTop skyBottom sun | far farShade hill hillShade tree treeShade bush bushShade |
// earth earthShade earthLight rock | cap capShade capLight | plank plankShade plankLight |
// outline accent
const WorldPalette kWorlds[6] = {
    {hex(0x4dbff4), hex(0xd9f7ff), hex(0xfff4b0),
     hex(0x9fd6d0), hex(0x78b8b8), hex(0x86d45e), hex(0x5cae45), hex(0x3f9f45), hex(0x2a7a37),
     hex(0x52b848), hex(0x33903a),
     hex(0xa8693a), hex(0x754322), hex(0xcc8d57), hex(0x948372),
     hex(0x6fd13d), hex(0x3c9a2a), hex(0xb0f070),
     hex(0xc98a4b), hex(0x8e5a2e), hex(0xeab67a),
     hex(0x3a2212), hex(0xff6fa8)},
    {hex(0xf59a4f), hex(0xffe6b0), hex(0xfff1c0),
     hex(0xd8946a), hex(0xb87352), hex(0xe6a14e), hex(0xc47c34), hex(0xd9572b), hex(0xa83a1c),
     hex(0xf0a030), hex(0xc47418),
     hex(0xcc6330), hex(0x8f3a1a), hex(0xea8f52), hex(0xb8704a),
     hex(0xf4c869), hex(0xd39a3e), hex(0xfff0a8),
     hex(0xa86a3a), hex(0x6e4020), hex(0xd19a62),
     hex(0x4a1c0a), hex(0x5fb83a)},
    {hex(0x5ea2e6), hex(0xe8f7ff), hex(0xffffff),
     hex(0xc4dcf2), hex(0x9cbfe2), hex(0xdcefff), hex(0xaccce8), hex(0x2f7aa0), hex(0x1d5a7e),
     hex(0x4f9cc4), hex(0x2f7aa0),
     hex(0x7fb2dc), hex(0x4c7db6), hex(0xb6dbf6), hex(0x9ab0c8),
     hex(0xffffff), hex(0xc6e2f6), hex(0xffffff),
     hex(0x8a6c5c), hex(0x5a4236), hex(0xb0907c),
     hex(0x1c3866), hex(0x7ae0ff)},
    {hex(0x22155a), hex(0x8c55c8), hex(0xfff2c8),
     hex(0x5a3c9c), hex(0x45287e), hex(0x7c4cbc), hex(0x5e3498), hex(0xff7ac8), hex(0xd04a9c),
     hex(0x9d5fe0), hex(0x7440b8),
     hex(0x8a4a6e), hex(0x5c2a4a), hex(0xb06a90), hex(0x74486a),
     hex(0xff92d2), hex(0xd861a8), hex(0xffc6ea),
     hex(0xe8b06a), hex(0xb07a3a), hex(0xffd89a),
     hex(0x2c0e3e), hex(0x6ff0e0)},
    // 5: the volcano - basalt and ash under an ember sky, lava in every crack
    {hex(0x3a1f2e), hex(0xff9a5a), hex(0xffd27a),
     hex(0x6a3a44), hex(0x4a2636), hex(0x4e3a44), hex(0x33242e), hex(0x3b2f36), hex(0x261c22),
     hex(0x5a4440), hex(0x3a2a28),
     hex(0x4a4552), hex(0x2c2834), hex(0x706a7c), hex(0x8a4a3a),
     hex(0x9a94a8), hex(0x625c70), hex(0xc8c2d4),
     hex(0x8a5a44), hex(0x52301f), hex(0xb07e62),
     hex(0x1a0e14), hex(0xff6a1a)},
    // 6: the lagoon - white sand on coral rock, palms, a turquoise sea
    {hex(0x2fc0dc), hex(0xfff2cc), hex(0xfffbe0),
     hex(0x2aa8b8), hex(0x1d8496), hex(0x4cc47f), hex(0x2a9463), hex(0x2f9e5a), hex(0x1f7442),
     hex(0x52c870), hex(0x2f9a4a),
     hex(0xf08a7a), hex(0xb85a58), hex(0xffb8a0), hex(0xffe6c8),
     hex(0xfbecc0), hex(0xe0c07e), hex(0xfffbea),
     hex(0x9a6a44), hex(0x6a4428), hex(0xc8946a),
     hex(0x173a4c), hex(0xff5fa0)},
};

} // namespace

// World numbers start at 1 and the table at 0, hence the subtraction. Numbers out of range take
// the nearest world: 0 gives the first row and 9 the sixth. The clamp relies on kWorldCount
// matching the number of rows, so the two must change together. The returned reference points into
// the constant table and stays valid for the whole run, so callers can keep it without copying.
const WorldPalette& worldPalette(int world) { return kWorlds[std::clamp(world, 1, kWorldCount) - 1]; }

} // namespace artgen
