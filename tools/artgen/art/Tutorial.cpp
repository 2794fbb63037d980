/*
 * Draws the tutorial's two pages and the loose pieces used with them: hand, speech bubble, bubble
 * tail and arrow. Both pages come from page(), whose flag switches between one arc and two, and
 * the pointing hand is the same drawing on the pages and in its own frame. Feet, fingertips and
 * arc ends are given as points, so the pieces can be lined up by coordinates.
 */
#include "UiKit.h"

#include "Frog.h"
#include "FrogAnims.h"
#include "WorldArt.h"

#include <cmath>

namespace artgen {

namespace {

using namespace ui;

void pointingHand(cairo_t* cr, double x, double y, double scale) {
    Saved s(cr);
    cairo_translate(cr, x, y);   // (x, y) is the fingertip
    cairo_scale(cr, scale, scale);
    const Rgb glove = kWhite, line = kOutline;
    auto shape = [&] {
        cairo_new_path(cr);
        pathRoundRect(cr, -9, 0, 18, 52, 9);       // index finger pointing up
        pathRoundRect(cr, -22, 36, 50, 50, 18);    // palm and folded fingers
        pathRoundRect(cr, -34, 44, 20, 30, 10);    // thumb
        pathRoundRect(cr, -14, 82, 36, 22, 6);     // cuff
    };
    // The outline is stroked around all four overlapping pieces first, and the fill then covers
    // the lines inside. What remains is one contour, 4 of the 8 units wide. The path is built
    // again because stroking uses it up.
    shape();
    stroke(cr, line, 8);
    shape();
    fillV(cr, glove, hex(0xdfe6f2), 0, 104);
    for (const double fx : {4.0, 14.0}) {
        lineTo2(cr, {fx, 44}, {fx, 58});
        stroke(cr, hex(0xb8c2d6), 2.5);
    }
    cairo_rectangle(cr, -14, 82, 36, 6);
    fill(cr, hex(0xb8c2d6));
}

void tapRings(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // With y pointing down, angles from 1.1 to 1.9 pi run over the top of the circle. The
        // radii are 12, 21 and 30, fading from 0.9 to 0.4.
        cairo_arc(cr, x, y, 12 + i * 9, kPi * 1.1, kPi * 1.9);
        stroke(cr, Rgb{1, 1, 1, 0.9 - i * 0.25}, 4);
    }
}

void dottedArc(cairo_t* cr, Pt from, Pt to, double height) {
    for (double t = 0.06; t < 0.97; t += 0.07) {
        const double x = from.x + (to.x - from.x) * t;
        // 4t(1 - t) is 1 at the middle, so height is the rise above the straight line there: from
        // y 176 to 196 with height 150 the top lies at 186 - 150 = 36.
        const double y = from.y + (to.y - from.y) * t - height * 4 * t * (1 - t);
        pathCircle(cr, x, y, 4);
        fillOutlined(cr, kWhite, kOutline, 2);
    }
}

void miniIsland(cairo_t* cr, double x, double top, double w) {
    Saved s(cr);
    // The body is far taller than the page and relies on the caller's clip to cut it off.
    pathRoundRect(cr, x + 6, top + 8, w - 12, 200, 10);
    fillV(cr, hex(0xcc8d57), hex(0x754322), top, top + 120, true);
    stroke(cr, hex(0x3a2212), 3);
    drawSurfaceCap(cr, 1, x, x + w, top, 20, int(x), true, true);
}

void frogAt(cairo_t* cr, Pt feet, const FrogPose& pose, double alpha) {
    // The frog is drawn into a group and faded as a whole; fading each part would let overlapping
    // parts show through. The group also saves and restores the state, so the translation and
    // scale end with it.
    cairo_push_group(cr);
    cairo_translate(cr, feet.x, feet.y);
    cairo_scale(cr, 0.7, 0.7);
    drawFrog(cr, frogSkins()[0], pose, 3.5);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void page(cairo_t* cr, bool twoJumps) {
    pathRoundRect(cr, 4, 4, 492, 292, 26);
    fillV(cr, hex(0x6fd0f8), hex(0xdaf6ff), 4, 296, true);
    stroke(cr, kOutline, uikit::kLine);
    // The page outline covers 2..6 px from the frame edge, and the clip begins at 6. It must come
    // after that stroke, and it keeps the islands from painting over the outline.
    Saved clip(cr);
    pathRoundRect(cr, 6, 6, 488, 288, 24);
    cairo_clip(cr);
    miniIsland(cr, -20, 210, 170);
    miniIsland(cr, 360, 210, 170);
    const Pt start{110, 176}, end{420, 196};
    FrogPose crouch = frogAnimations()[1].pose(2);
    crouch.eyes = Eyes::Open;
    FrogPose leap = frogAnimations()[1].pose(6);
    if (twoJumps) {
        const Pt mid{250, 96};
        dottedArc(cr, start, mid, 60);
        dottedArc(cr, mid, end, 80);
        // The feet sit 40 px below the arc's joint so that the dots meet the body, not the feet.
        frogAt(cr, {mid.x, mid.y + 40}, frogAnimations()[2].pose(3), 0.55);
        tapRings(cr, mid.x + 6, mid.y - 36);
    } else {
        dottedArc(cr, start, end, 150);
        frogAt(cr, {270, 96}, leap, 0.55);
    }
    frogAt(cr, {72, 210}, crouch, 1.0);
    tapRings(cr, 250, 236);
    // A second set of rings 12 px higher marks the double tap. The hand comes last, so it lies
    // over the rings.
    if (twoJumps) tapRings(cr, 250, 236 - 12);
    pointingHand(cr, 250, 230, 0.55);
}

// The speech bubble stretches as a nine-slice: corners within the outer 40 px, flat between.
void bubble(cairo_t* cr) {
    // The shadow ends at y 117, 5 px below the bubble. The bubble's corners end at 4 + 30 = 34 px,
    // inside the unstretched 40.
    pathRoundRect(cr, 5, 7, 110, 110, 30);
    fill(cr, kOutline.withAlpha(0.25));
    pathRoundRect(cr, 4, 4, 112, 108, 30);
    fillOutlinedV(cr, kWhite, hex(0xeef6ff), 4, 112, kOutline, uikit::kLine);
}

// The tail points left; its right end is laid over the bubble's edge and hides the outline there.
void bubbleTail(cairo_t* cr) {
    pathPolygon(cr, {{4, 30}, {44, 8}, {44, 52}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, hex(0xf6faff), kOutline, uikit::kLine);
    // Covers the outline along the tail's right side, which runs at x = 44, with the fill colour.
    cairo_rectangle(cr, 40, 10, 8, 40);
    fill(cr, hex(0xf6faff));
}

} // namespace

std::vector<Frame> drawTutorial() {
    std::vector<Frame> f;
    f.push_back(makeFrame("tutorial_page1.png", 500, 300, [](cairo_t* cr) { page(cr, false); }));
    f.push_back(makeFrame("tutorial_page2.png", 500, 300, [](cairo_t* cr) { page(cr, true); }));
    f.push_back(makeFrame("tutorial_hand.png", 100, 124, [](cairo_t* cr) { pointingHand(cr, 50, 10, 1.0); }));
    f.push_back(makeFrame("tutorial_bubble.png", 120, 120, bubble));
    f.push_back(makeFrame("tutorial_bubble_tail.png", 48, 60, bubbleTail));
    f.push_back(makeFrame("arrow_next.png", 96, 76, [](cairo_t* cr) {
        // The shadow is the same arrow moved down by 4 px.
        pathPolygon(cr, {{8, 26}, {48, 26}, {48, 8}, {88, 38}, {48, 68}, {48, 50}, {8, 50}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fill(cr, kOutline.withAlpha(0.3));
        pathPolygon(cr, {{8, 22}, {48, 22}, {48, 4}, {88, 34}, {48, 64}, {48, 46}, {8, 46}});
        fillOutlinedV(cr, lighten(kGreen, 0.35), kGreen, 4, 64, kOutline, uikit::kLine);
    }));
    return f;
}

} // namespace artgen
