#include "UiKit.h"

namespace artgen {

namespace {

using namespace ui;

// The round seat each perk picture sits on in the run's panel.
Frame perkSlot() {
    return makeFrame("perk_slot.png", 132, 132, [](cairo_t* cr) {
        pathCircle(cr, 66, 70, 60);
        fill(cr, kOutline.withAlpha(0.35));
        pathCircle(cr, 66, 66, 60);
        fillRadial(cr, 56, 50, 80, hex(0x4a6fb8, 0.85), hex(0x23315e, 0.85), true);
        stroke(cr, kWhite.withAlpha(0.9), 4);
        pathCircle(cr, 66, 66, 52);
        stroke(cr, Rgb{1, 1, 1, 0.25}, 2);
    });
}

// A warm ring of light behind a taken perk.
Frame perkHighlight() {
    return makeFrame("perk_highlight.png", 170, 170, [](cairo_t* cr) {
        for (int i = 0; i < 16; ++i) {
            const double r = 62 + i * 1.4;
            pathCircle(cr, 85, 85, r);
            stroke(cr, hex(0xfff2a8, 0.22 * (1 - i / 16.0)), 3);
        }
        pathCircle(cr, 85, 85, 62);
        stroke(cr, kGold, 6);
        pathCircle(cr, 85, 85, 62);
        stroke(cr, kWhite.withAlpha(0.7), 2);
    });
}

// The small plate a perk's price sits on, under its button.
Frame priceTag() {
    return makeFrame("price_tag.png", 104, 44,
                     [](cairo_t* cr) { uikit::plate(cr, 3, 3, 98, 38, 17, kGoldDark); });
}

} // namespace

std::vector<Frame> drawPerkPieces() {
    std::vector<Frame> f;
    f.push_back(perkSlot());
    f.push_back(perkHighlight());
    f.push_back(priceTag());
    return f;
}

} // namespace artgen
