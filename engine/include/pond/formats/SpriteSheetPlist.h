#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sprite-sheet plist: where each named picture lies in one texture. Written by the asset
// generator (tools/artgen), read by the sprite-frame cache.
//
// An XML property list (<plist version="1.0"> holding one <dict>) with these keys:
//
//   format    <integer>  1, the version of this layout; other versions are refused
//   texture   <dict>     the sheet's one texture:
//     file      <string>   PNG file name, relative to the folder of the plist
//     width     <integer>  texture size in pixels, 1..16384
//     height    <integer>
//   frames    <dict>     one entry per frame, the key being the frame name ("coin.png"),
//                        names unique; the value a <dict>:
//     x, y            <integer>  top-left corner of the stored picture in the texture, pixels,
//                                y growing downward (image rows)
//     width, height   <integer>  size of the picture as it appears on screen, pixels, >= 1
//     rotated         <true/> or <false/>, optional (false): stored turned a quarter turn
//                                clockwise, so its footprint in the texture is height x width
//     offsetX, offsetY <real>    optional (0): centre of the stored picture minus the centre
//                                of the original picture, pixels, y growing upward; non-zero
//                                only for pictures trimmed of transparent borders
//     originalWidth, originalHeight <integer>  optional (width, height): size of the picture
//                                before trimming; the sprite's content size
//
// Every footprint must lie inside the texture. Unknown keys are ignored, so later writers may
// add some. The generator never rotates or trims, so its offsets are 0 and original sizes equal
// the sizes.
namespace pond::formats {

// One picture of a sheet.
struct SheetFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    float offsetX = 0.f, offsetY = 0.f;
    int originalWidth = 0, originalHeight = 0;

    bool operator==(const SheetFrame&) const = default;
};

// One texture and the frames cut from it.
struct SpriteSheet {
    std::string textureFile;
    int width = 0, height = 0;
    std::vector<SheetFrame> frames;

    bool operator==(const SpriteSheet&) const = default;
};

inline constexpr int kSpriteSheetFormat = 1;
inline constexpr int kMaxTextureSide = 16384;

// The plist text of `sheet`, frames in the order given; the same sheet always gives the same
// bytes.
std::string writeSpriteSheetPlist(const SpriteSheet& sheet);

// The sheet described by `xml`; nullopt for anything that is not a valid sheet (broken or
// truncated XML, missing keys, wrong value kinds, frames outside the texture, duplicate names),
// with the reason in `error` when given.
std::optional<SpriteSheet> readSpriteSheetPlist(std::string_view xml, std::string* error = nullptr);

} // namespace pond::formats
