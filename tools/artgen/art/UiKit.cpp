/*
 * Paints the shared interface pieces straight onto the caller's context, each as a stack of
 * layers: shadow or lip, outlined body, then translucent white or black for relief. Fills that
 * pass `true` keep the path so the stroke after them follows the same shape. Strokes are centred
 * on the edge, so pieces reach about half a line width beyond the box they are given.
 */
#include "UiKit.h"

namespace artgen::uikit {

using namespace ui;

// Weighs the channels by perceived brightness, then goes halfway to kGrey. The hue is lost: pure
// red becomes l = 0.3 before the mix.
Rgb greyed(Rgb c) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix(Rgb{l, l, l, c.a}, kGrey, 0.5);
}

// The height includes 4 px of shadow: with h = 100 the window is 96 high, and the inset of 12
// leaves 72 for the cream inside.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim) {
    pathRoundRect(cr, x, y + 4, w, h - 4, r);   // drop shadow under the window
    fill(cr, kOutline.withAlpha(0.35));
    pathRoundRect(cr, x, y, w, h - 4, r);
    fill(cr, rim, true);
    stroke(cr, kOutline, kLine);
    {   // light along the rim's top, kept inside the rim's rounded corners
        Saved s(cr);
        pathRoundRect(cr, x + 2, y + 2, w - 4, h - 8, r - 2);
        cairo_clip(cr);
        pathRoundRect(cr, x + 4, y + 4, w - 8, 14, 7);
        fill(cr, Rgb{1, 1, 1, 0.3});
    }
    const double inset = 12;
    pathRoundRect(cr, x + inset, y + inset, w - 2 * inset, h - 4 - 2 * inset, r - inset * 0.6);
    fill(cr, kPanel, true);
    stroke(cr, darken(rim, 0.35), 3);
    pathRoundRect(cr, x + inset + 2, y + h - 4 - inset - 12, w - 2 * inset - 4, 10, 5);
    fill(cr, kPanelShade.withAlpha(0.7));
}

void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double alpha) {
    pathRoundRect(cr, x, y, w, h, r);
    fill(cr, c.withAlpha(alpha), true);
    // The outline stays at least 0.8 opaque, so a faint plate keeps a clear edge.
    stroke(cr, kOutline.withAlpha(std::max(alpha, 0.8)), kLine * 0.8);
    pathRoundRect(cr, x + 5, y + 4, w - 10, std::min(h * 0.35, 16.0), std::min(r, h * 0.17));
    fill(cr, Rgb{1, 1, 1, 0.25 * alpha});
}

void button(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, ButtonState s) {
    if (s == ButtonState::Disabled) c = greyed(c);
    const double lip = s == ButtonState::Pressed ? 2 : 7;
    // The bottom stays at y + h while the face moves. Normal: top = y, with 7 px of lip showing.
    // Pressed: top = y + 5, with 2 px showing.
    const double top = y + (7 - lip);
    const Rgb body = s == ButtonState::Pressed ? darken(c, 0.08) : c;
    pathRoundRect(cr, x, top, w, h - (7 - lip), r);
    fill(cr, darken(c, 0.35), true);
    stroke(cr, kOutline, kLine);
    pathRoundRect(cr, x, top, w, h - 7, r);
    fillV(cr, lighten(body, 0.3), body, top, top + h - 7, true);
    stroke(cr, kOutline, kLine);
    pathRoundRect(cr, x + r * 0.5, top + 5, w - r, std::min(14.0, h * 0.2), 7);
    fill(cr, Rgb{1, 1, 1, s == ButtonState::Disabled ? 0.2 : 0.42});
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb c, ButtonState s) {
    if (s == ButtonState::Disabled) c = greyed(c);
    const double lip = s == ButtonState::Pressed ? 2 : 6;
    // Keeps the lower circle at cy + 3 in every state; the face sits at cy - 3, or at cy + 1 when
    // pressed.
    const double y = cy + (6 - lip) / 2;
    pathCircle(cr, cx, y + lip / 2, r);
    fill(cr, darken(c, 0.35), true);
    stroke(cr, kOutline, kLine);
    pathCircle(cr, cx, y - lip / 2, r);
    fillV(cr, lighten(c, 0.35), s == ButtonState::Pressed ? darken(c, 0.08) : c, y - lip / 2 - r, y - lip / 2 + r, true);
    stroke(cr, kOutline, kLine);
    shine(cr, cx - r * 0.3, y - lip / 2 - r * 0.55, r * 0.42, r * 0.16, s == ButtonState::Disabled ? 0.2 : 0.45, -0.35);
}

void ribbon(cairo_t* cr, double x, double y, double w, double h, double tail, Rgb c) {
    const Rgb dark = darken(c, 0.35);
    for (const double side : {0.0, 1.0}) {   // tails behind the band
        const double ex = side == 0 ? x : x + w, dir = side == 0 ? 1 : -1;
        pathPolygon(cr, {{ex + dir * tail, y + h * 0.3}, {ex, y + h * 0.3}, {ex + dir * tail * 0.35, y + h * 0.65},
                         {ex, y + h}, {ex + dir * tail, y + h}});
        fillOutlined(cr, dark, kOutline, kLine);
    }
    // The band hides the inner ends of the tails: with w = 200 and tail = 40 the left tail spans 0
    // to 40 and the band starts at 22.
    pathRoundRect(cr, x + tail * 0.55, y, w - tail * 1.1, h * 0.82, 10);
    fillV(cr, lighten(c, 0.25), c, y, y + h * 0.82, true);
    stroke(cr, kOutline, kLine);
    pathRoundRect(cr, x + tail * 0.55 + 8, y + 5, w - tail * 1.1 - 16, 9, 4.5);
    fill(cr, Rgb{1, 1, 1, 0.35});
}

void barTrack(cairo_t* cr, double x, double y, double w, double h) {
    pathRoundRect(cr, x, y, w, h, h / 2);
    fill(cr, hex(0x2b3a6e), true);
    stroke(cr, kOutline, kLine * 0.8);
    pathRoundRect(cr, x + 3, y + 3, w - 6, h * 0.3, h * 0.15);
    fill(cr, Rgb{0, 0, 0, 0.25});
}

void barFill(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    pathRoundRect(cr, x, y, w, h, h / 2);
    fillV(cr, lighten(c, 0.35), darken(c, 0.1), y, y + h, true);
    stroke(cr, darken(c, 0.45), 2);
    // The light is w - 0.6 h wide, so a bar 20 high must be wider than 12.
    pathRoundRect(cr, x + h * 0.3, y + h * 0.15, w - h * 0.6, h * 0.28, h * 0.14);
    fill(cr, Rgb{1, 1, 1, 0.5});
}

} // namespace artgen::uikit
