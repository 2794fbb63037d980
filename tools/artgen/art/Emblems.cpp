/*
 * Draws small emblems from back to front, later shapes covering parts of earlier ones. Sizes are
 * multiples of r, so an emblem scales as a whole, while line widths have a lower limit to stay
 * visible when small. The coin, clock and face move the origin to their centre inside a Saved
 * scope; the star works in the caller's coordinates. drawCoin calls drawFrogFace for its relief.
 */
#include "Emblems.h"

#include <cmath>

namespace artgen {

void drawCoin(cairo_t* cr, double cx, double cy, double r, double turn) {
    using namespace ui;
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    // A turn of 0 shows the coin face on and 1 narrows it to 0.4 of its width. Strokes narrow with
    // it, as the scale is still active when they are drawn.
    cairo_scale(cr, 1 - 0.6 * turn, 1);
    const double lw = std::max(2.0, r * 0.09);
    // The dark disc sits slightly lower than the face, so its lower edge shows as the coin's
    // thickness.
    pathCircle(cr, 0, r * 0.06, r);
    fillOutlined(cr, kGoldDark, kGoldOutline, lw);
    pathCircle(cr, 0, 0, r * 0.94);
    fillRadial(cr, -r * 0.3, -r * 0.35, r * 1.3, hex(0xfff2a0), kGold);
    pathCircle(cr, 0, 0, r * 0.94);
    stroke(cr, kGoldOutline, lw);
    pathCircle(cr, 0, 0, r * 0.72);
    stroke(cr, kGoldDark.withAlpha(0.8), lw * 0.7);
    drawFrogFace(cr, 0, r * 0.04, r * 0.5, hex(0xf4b41a), kGoldDark);
    shine(cr, -r * 0.42, -r * 0.45, r * 0.22, r * 0.12, 0.8, -0.7);
}

void drawAlarmClock(cairo_t* cr, double cx, double cy, double r) {
    const Rgb red = hex(0xf0413a), outline = hex(0x5a1412);
    const double lw = std::max(2.0, r * 0.08);
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    strokeOutlined(cr, {{-r * 0.5, r * 0.55}, {-r * 0.68, r * 0.9}}, r * 0.12, hex(0x8a2a22), outline, lw * 0.6);
    strokeOutlined(cr, {{r * 0.5, r * 0.55}, {r * 0.68, r * 0.9}}, r * 0.12, hex(0x8a2a22), outline, lw * 0.6);
    // The bells and the knob come before the body, which hides their lower parts.
    for (const double side : {-1.0, 1.0}) {
        pathEllipse(cr, side * r * 0.5, -r * 0.66, r * 0.3, r * 0.22);
        fillOutlined(cr, hex(0xffd23a), outline, lw);
    }
    strokeOutlined(cr, {{0, -r * 0.72}, {0, -r * 0.9}}, r * 0.1, hex(0xffd23a), outline, lw * 0.6);
    pathCircle(cr, 0, r * 0.05, r * 0.72);
    fillRadial(cr, -r * 0.2, -r * 0.2, r * 0.9, lighten(red, 0.3), red, true);
    stroke(cr, outline, lw);
    pathCircle(cr, 0, r * 0.05, r * 0.55);
    fillOutlined(cr, hex(0xfffdf4), outline, lw * 0.7);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // The dots are 30 degrees apart around the dial's centre at r * 0.05. Every third one, at
        // the quarter hours, has twice the radius.
        pathCircle(cr, r * 0.44 * std::cos(a), r * 0.05 + r * 0.44 * std::sin(a), r * (i % 3 ? 0.025 : 0.05));
        fill(cr, outline);
    }
    setColor(cr, outline);
    cairo_set_line_width(cr, lw);
    lineTo2(cr, {0, r * 0.05}, {0, -r * 0.32});
    lineTo2(cr, {0, r * 0.05}, {r * 0.26, r * 0.15});
    cairo_stroke(cr);
    shine(cr, -r * 0.38, -r * 0.3, r * 0.14, r * 0.08, 0.7, -0.8);
}

void drawFrogFace(cairo_t* cr, double cx, double cy, double r, Rgb body, Rgb outline, bool happy) {
    const double lw = std::max(1.5, r * 0.1);
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    auto shape = [&] {
        cairo_new_path(cr);
        pathEllipse(cr, 0, r * 0.15, r, r * 0.72);
        pathCircle(cr, -r * 0.5, -r * 0.45, r * 0.38);
        pathCircle(cr, r * 0.5, -r * 0.45, r * 0.38);
    };
    shape();
    // Stroking the three overlapping shapes first at double width and then filling them hides the
    // lines inside, leaving one outline lw wide around the whole head. The stroke clears the path,
    // hence the second shape call.
    stroke(cr, outline, 2 * lw);
    shape();
    fill(cr, body);
    for (const double side : {-1.0, 1.0}) {
        pathCircle(cr, side * r * 0.5, -r * 0.45, r * 0.24);
        fill(cr, Rgb{1, 1, 1});
        // The pupils sit slightly nearer the middle than the eye whites.
        pathCircle(cr, side * r * 0.46, -r * 0.42, r * 0.12);
        fill(cr, darken(outline, 0.4));
    }
    cairo_new_path(cr);
    // With y pointing down, angles from 36 to 144 degrees pass the bottom of the circle and make a
    // smile; the negative arc passes the top and makes a frown.
    if (happy) cairo_arc(cr, 0, r * 0.05, r * 0.5, 0.2 * kPi, 0.8 * kPi);
    else cairo_arc_negative(cr, 0, r * 0.65, r * 0.4, -0.2 * kPi, -0.8 * kPi);
    stroke(cr, outline, lw);
}

void drawStarBadge(cairo_t* cr, double cx, double cy, double r, Rgb fillC, Rgb outline) {
    pathStar(cr, cx, cy, 5, r, r * 0.5);
    // There is no Saved scope here, so the round join stays set for the caller.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.2, lighten(fillC, 0.5), fillC, true);
    stroke(cr, outline, std::max(2.0, r * 0.1));
    shine(cr, cx - r * 0.22, cy - r * 0.25, r * 0.18, r * 0.09, 0.7, -0.6);
}

} // namespace artgen
