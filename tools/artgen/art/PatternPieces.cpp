/*
 * Draws the islands, platforms and props again, keeps the frames whose names are in a lookup
 * table, and returns them under the names the pattern map's tileset uses.
 */
#include "../Art.h"

#include "WorldArt.h"

#include <map>

namespace artgen {

std::vector<Frame> drawPatternPieces() {
    // Each tile of the pattern map's tileset shows the world-1 picture the game lays for it.
    const std::map<std::string, std::string> kPieces{
        {"island_long_1.png", "island_long.png"},
        {"island_big_1.png", "island_big.png"},
        {"island_medium_1.png", "island_medium.png"},
        {"island_small_1.png", "island_small.png"},
        {"platform_start.png", "platform_start.png"},
        {"platform_middle.png", "platform_middle.png"},
        {"platform_end.png", "platform_end.png"},
        {"frog_house_full.png", "platform_frog.png"},
        {"frogbucks_level.png", "cake.png"},
        {"clocks_level.png", "clocks.png"},
        {"crate.png", "box.png"},
    };
    std::vector<Frame> pieces;
    for (auto draw : {drawIslands, drawPlatforms, drawProps})
        for (Frame& frame : draw()) {
            // The lookup is by exact frame name, so a picture renamed in its own drawing code
            // drops out here without an error, as unlisted ones such as crateBroken.png do.
            const auto piece = kPieces.find(frame.name);
            if (piece == kPieces.end()) continue;
            frame.name = piece->second;
            pieces.push_back(std::move(frame));
        }
    return pieces;
}

} // namespace artgen
