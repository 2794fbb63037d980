/*
 * Gathers the art of the whole tool into named sheets and a list of loose pictures. Each group
 * function returns its own sheets; they run as parallel tasks, and their results are joined in
 * list order.
 */
#include "../Art.h"

#include "Backgrounds.h"
#include "FrogSheets.h"
#include "UiKit.h"
#include "WorldArt.h"
#include "WorldBackdrops.h"

#include <functional>
#include <future>
#include <string>

namespace artgen {

namespace {

// Takes the list by value so its frames can be moved into `to`; callers here pass temporaries.
void append(std::vector<Frame>& to, std::vector<Frame> from) {
    for (Frame& f : from)
        to.push_back(std::move(f));
}

std::vector<SheetArt> drawWorldSheets() {
    SheetArt world{"world", drawIslands()};
    append(world.frames, drawPlatforms());
    append(world.frames, drawProps());
    std::vector<SheetArt> sheets;
    sheets.push_back(std::move(world));
    sheets.push_back(SheetArt{"world_parallax", drawBackgrounds()});
    // Numbered names start at 2 because the first backdrop is the plain "world_parallax". The
    // loop's `world` hides the sheet of that name, already moved from.
    for (int world = 2; world <= kWorldCount; ++world)
        sheets.push_back(SheetArt{"world_parallax_" + std::to_string(world), drawWorldBackdrop(world)});
    return sheets;
}

} // namespace

std::vector<SheetArt> drawSheets() {
    // The groups share nothing (every picture draws on its own surface), so they are drawn at
    // once; the sheets keep this order whatever finishes first.
    const std::vector<std::function<std::vector<SheetArt>()>> groups{
        drawFrogSheets, drawMenuFrogSheets, drawWorldSheets, drawUiSheets};
    std::vector<std::future<std::vector<SheetArt>>> drawn;
    for (const auto& group : groups)
        drawn.push_back(std::async(std::launch::async, group));
    std::vector<SheetArt> sheets;
    // get() waits for each group in turn and rethrows what its task threw.
    for (auto& group : drawn)
        for (SheetArt& s : group.get())
            sheets.push_back(std::move(s));
    return sheets;
}

std::vector<Frame> drawStandaloneImages() {
    std::vector<Frame> images;
    images.push_back(drawSplashSky());
    images.push_back(drawSplashGround());
    images.push_back(drawSplashHero());
    return images;
}

} // namespace artgen
