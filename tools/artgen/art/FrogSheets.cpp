/*
 * Builds the sprite sheets of the running frog and the menu frog, one sheet per skin. Both public
 * functions hand perSkin a lambda that draws a whole sheet; it runs them in parallel and gathers
 * the results in skin order. Inside, each frame moves the origin to the frog's ground point and
 * lets drawFrog paint the pose for that frame number.
 */
#include "FrogSheets.h"

#include "Draw.h"
#include "FrogAnims.h"

#include <cstdio>
#include <functional>
#include <future>

namespace artgen {

namespace {

std::string numbered(const char* prefix, int i) {
    char buf[64];
    // Five digits with leading zeros, so "mm" and 7 give "mm_00007.png"; a name over 63 characters
    // would be cut.
    std::snprintf(buf, sizeof buf, "%s_%05d.png", prefix, i);
    return buf;
}

std::string sheetName(const char* prefix, const FrogSkin& skin) {
    return std::string(prefix) + skin.id;
}

// One sheet per skin; the skins share nothing, so they are drawn at once, kept in skin order.
std::vector<SheetArt> perSkin(const std::function<SheetArt(const FrogSkin&)>& draw) {
    std::vector<std::future<SheetArt>> drawn;
    // Each task holds a reference to its skin, so the skins must outlive the get() calls below.
    // The draw function runs on several threads at once and must not change shared state.
    for (const FrogSkin& skin : frogSkins())
        drawn.push_back(std::async(std::launch::async, draw, std::cref(skin)));
    std::vector<SheetArt> sheets;
    for (auto& sheet : drawn)
        sheets.push_back(sheet.get());
    return sheets;
}

} // namespace

std::vector<SheetArt> drawFrogSheets() {
    return perSkin([](const FrogSkin& skin) {
        SheetArt sheet{sheetName("char_", skin), {}};
        for (const FrogAnimation& anim : frogAnimations()) {
            for (int i = 0; i < anim.frames; ++i) {
                sheet.frames.push_back(
                    makeFrame(numbered(anim.name, i), kFrogFrame, kFrogFrame, [&](cairo_t* cr) {
                        cairo_translate(cr, kFrogFrame / 2.0, kFrogBaseline);
                        drawFrog(cr, skin, anim.pose(i));
                    }));
            }
        }
        return sheet;
    });
}

std::vector<SheetArt> drawMenuFrogSheets() {
    return perSkin([](const FrogSkin& skin) {
        constexpr int kFrames = 31;
        SheetArt sheet{sheetName("mm_char_", skin), {}};
        for (int i = 0; i < kFrames; ++i) {
            sheet.frames.push_back(
                makeFrame(numbered("mm", i), kMenuFrogFrame, kMenuFrogFrame, [&](cairo_t* cr) {
                    cairo_translate(cr, kMenuFrogFrame / 2.0 + 12, kMenuFrogBaseline);
                    cairo_scale(cr, kMenuFrogScale, kMenuFrogScale);
                    // The line width is divided by the scale that will multiply it again, so
                    // outlines come out 4 pixels wide.
                    drawFrog(cr, skin, menuFrogPose(i, kFrames), 4.0 / kMenuFrogScale);
                }));
        }
        return sheet;
    });
}

} // namespace artgen
