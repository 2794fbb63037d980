#pragma once

#include <algorithm>
#include <cstdint>

namespace artgen {

// A colour with straight (not premultiplied) channels in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(std::uint32_t v, double a = 1.0) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

constexpr Rgb mix(Rgb x, Rgb y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

constexpr Rgb lighten(Rgb c, double t) { return mix(c, Rgb{1, 1, 1, c.a}, t); }
constexpr Rgb darken(Rgb c, double t) { return mix(c, Rgb{0, 0, 0, c.a}, t); }

// The colours of one world: islands, platforms and the run's backgrounds.
struct WorldPalette {
    Rgb skyTop, skyBottom, sun;
    Rgb far, farShade, hill, hillShade, tree, treeShade, bush, bushShade;
    Rgb earth, earthShade, earthLight, rock;   // island columns
    Rgb cap, capShade, capLight;               // grass / sand / snow / candy top
    Rgb plank, plankShade, plankLight;         // platforms
    Rgb outline;                               // deep outline colour of the world
    Rgb accent;                                // flowers, crystals, sprinkles
};

// The worlds drawn with islands, platforms and backdrops of their own.
inline constexpr int kWorldCount = 6;
// World number 1..kWorldCount (clamped).
const WorldPalette& worldPalette(int world);

// UI kit colours shared by every dialog, bar and button.
namespace ui {
inline constexpr Rgb kOutline = hex(0x23315e);
inline constexpr Rgb kPanel = hex(0xfff4dc);
inline constexpr Rgb kPanelShade = hex(0xf0d9a8);
inline constexpr Rgb kWood = hex(0xd88a3c);
inline constexpr Rgb kWoodDark = hex(0x9b5623);
inline constexpr Rgb kGreen = hex(0x5fcf3a);
inline constexpr Rgb kBlue = hex(0x35a7ee);
inline constexpr Rgb kRed = hex(0xf0493c);
inline constexpr Rgb kYellow = hex(0xffcf2e);
inline constexpr Rgb kOrange = hex(0xff9a1f);
inline constexpr Rgb kPurple = hex(0x9a5fe0);
inline constexpr Rgb kGrey = hex(0xa4acb8);
inline constexpr Rgb kWhite = hex(0xffffff);
inline constexpr Rgb kGold = hex(0xffc62a);
inline constexpr Rgb kGoldDark = hex(0xc27a10);
inline constexpr Rgb kGoldOutline = hex(0x6e3d08);
} // namespace ui

} // namespace artgen
