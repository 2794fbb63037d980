#pragma once

#include "Draw.h"

namespace artgen {

// Pictures shared by the world and the interface.
// A gold frogbucks coin with a frog face, radius `r`, seen slightly turned by `turn` (0..1).
void drawCoin(cairo_t* cr, double cx, double cy, double r, double turn = 0);
// A red alarm clock, overall radius `r` (bells and feet included).
void drawAlarmClock(cairo_t* cr, double cx, double cy, double r);
// A round frog head seen from the front (icons, the coin emblem, flags of the logo).
void drawFrogFace(cairo_t* cr, double cx, double cy, double r, Rgb body, Rgb outline,
                  bool happy = true);
// A five-point star with an outline and a shine.
void drawStarBadge(cairo_t* cr, double cx, double cy, double r, Rgb fillC, Rgb outline);

} // namespace artgen
