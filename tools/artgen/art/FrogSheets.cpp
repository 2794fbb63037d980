#include "FrogSheets.h"

#include "Draw.h"
#include "FrogAnims.h"

#include <cstdio>

namespace artgen {

namespace {

std::string numbered(const char* prefix, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%05d.png", prefix, i);
    return buf;
}

std::string sheetName(const char* prefix, const FrogSkin& skin) {
    return std::string(prefix) + skin.id;
}

} // namespace

std::vector<SheetArt> drawFrogSheets() {
    std::vector<SheetArt> sheets;
    for (const FrogSkin& skin : frogSkins()) {
        SheetArt sheet{sheetName("char_", skin), {}};
        for (const FrogAnimation& anim : frogAnimations()) {
            for (int i = 0; i < anim.frames; ++i) {
                sheet.frames.push_back(makeFrame(numbered(anim.name, i), kFrogFrame, kFrogFrame,
                                                 [&](cairo_t* cr) {
                    cairo_translate(cr, kFrogFrame / 2.0, kFrogBaseline);
                    drawFrog(cr, skin, anim.pose(i));
                }));
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<SheetArt> drawMenuFrogSheets() {
    constexpr int kFrames = 31;
    std::vector<SheetArt> sheets;
    for (const FrogSkin& skin : frogSkins()) {
        SheetArt sheet{sheetName("mm_char_", skin), {}};
        for (int i = 0; i < kFrames; ++i) {
            sheet.frames.push_back(makeFrame(numbered("mm", i), kMenuFrogFrame, kMenuFrogFrame,
                                             [&](cairo_t* cr) {
                cairo_translate(cr, kMenuFrogFrame / 2.0 + 12, kMenuFrogBaseline);
                cairo_scale(cr, kMenuFrogScale, kMenuFrogScale);
                drawFrog(cr, skin, menuFrogPose(i, kFrames), 4.0 / kMenuFrogScale);
            }));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace artgen
