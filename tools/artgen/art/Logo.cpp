/*
 * Draws the game's title: a green badge with a shadow and a shine, a grinning frog at its upper
 * right, and the word over both. Everything is laid out around (cx, y) and multiplied by scale.
 */
#include "UiKit.h"

#include "Frog.h"
#include "Letters.h"

namespace artgen {

void drawLogo(cairo_t* cr, double cx, double y, double scale) {
    using namespace ui;
    Saved s(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, scale, scale);
    // The same shape as the badge but 6 units lower, so a strip of shadow shows beneath it.
    pathRoundRect(cr, -292, -112, 584, 134, 60);   // the green badge behind the letters
    fill(cr, kOutline.withAlpha(0.35));
    pathRoundRect(cr, -292, -118, 584, 134, 60);
    fillV(cr, hex(0x8ee05a), hex(0x3f9f2a), -118, 16, true);
    stroke(cr, kOutline, 6);
    pathRoundRect(cr, -262, -110, 524, 20, 10);
    fill(cr, Rgb{1, 1, 1, 0.3});
    {
        Saved frog(cr);
        cairo_translate(cr, 214, -110);
        cairo_scale(cr, 0.64, 0.64);
        FrogPose p;
        p.eyes = Eyes::Open;
        p.mouth = Mouth::Grin;
        p.handsFixed = false;
        p.nearHand = {40, -56};
        p.look = {-2, 1};
        // Drawn before the word, so letters cover the frog where they meet.
        drawFrog(cr, frogSkins()[0], p, 4.5);
    }
    LetterStyle st;
    st.height = 74;
    st.height *= 540 / wordWidth("DORVANEL", st);
    st.weight = 0.32;
    st.outline = 6;
    st.depth = 7;
    st.bounce = 5;
    st.tilt = 0.05;
    st.spacing = 0.04;
    st.top = hex(0xfff27a);
    st.bottom = hex(0xff9a1f);
    st.line = kOutline;
    drawWordCentred(cr, "DORVANEL", 0, -8, st);
}

} // namespace artgen
