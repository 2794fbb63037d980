#include "../Art.h"

#include "Backgrounds.h"
#include "FrogSheets.h"
#include "UiKit.h"
#include "WorldArt.h"

namespace artgen {

namespace {

void append(std::vector<Frame>& to, std::vector<Frame> from) {
    for (Frame& f : from) to.push_back(std::move(f));
}

} // namespace

std::vector<SheetArt> drawSheets() {
    std::vector<SheetArt> sheets = drawFrogSheets();
    for (SheetArt& s : drawMenuFrogSheets()) sheets.push_back(std::move(s));
    SheetArt world{"world", drawIslands()};
    append(world.frames, drawPlatforms());
    append(world.frames, drawProps());
    sheets.push_back(std::move(world));
    sheets.push_back(SheetArt{"world_parallax", drawBackgrounds()});
    for (SheetArt& s : drawUiSheets()) sheets.push_back(std::move(s));
    return sheets;
}

std::vector<Frame> drawStandaloneImages() {
    std::vector<Frame> images;
    images.push_back(drawSplash());
    return images;
}

} // namespace artgen
