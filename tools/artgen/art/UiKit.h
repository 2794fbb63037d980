#pragma once

#include "../Art.h"
#include "Draw.h"

#include <string_view>
#include <vector>

namespace artgen {

enum class ButtonState { Normal, Pressed, Disabled };

// The shared interface look: chunky rounded shapes with a navy outline and a lit top.
namespace uikit {
inline constexpr double kLine = 4;   // outline width of interface pieces

// A dialog panel: a coloured rim around a cream inside. Flat in its middle so it can stretch.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim);
// A plain rounded plate (rows, panels of the HUD) in `c`, with a soft top light.
void plate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double alpha = 1);
// A push button with a darker lip under it; pressed buttons sit lower on a thinner lip.
void button(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, ButtonState s);
// A round button of radius r centred at (cx, cy) with the same lip as `button`.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb c, ButtonState s);
// A ribbon banner with folded swallow-tail ends `tail` wide.
void ribbon(cairo_t* cr, double x, double y, double w, double h, double tail, Rgb c);
// A bar track (dark, inset) and a bar fill (bright, glossy) of the same outer size.
void barTrack(cairo_t* cr, double x, double y, double w, double h);
void barFill(cairo_t* cr, double x, double y, double w, double h, Rgb c);
// A white glyph with navy outline and soft shadow, `name` as in "icon_<name>.png".
void icon(cairo_t* cr, std::string_view name, double cx, double cy, double size);
Rgb greyed(Rgb c);
} // namespace uikit

// Flags "flag_en.png" .. "flag_ru.png".
std::vector<Frame> drawFlags();
// Pictures of the interface: perks, message-box frogs, the shop chest, glow, record buttons.
std::vector<Frame> drawUiPictures();
// The run's perk buttons: "perk_slot.png", "perk_highlight.png" and "price_tag.png".
std::vector<Frame> drawPerkPieces();
// All interface sheets: "ui0", "main_menu", "results_dialog", "popup_pause", "timer_bar",
// "tutorial".
std::vector<SheetArt> drawUiSheets();
// The "Dorvanel" title with its frog: at scale 1 it fills a 600 x 210 box whose bottom centre
// is about 28 px below (cx, y).
void drawLogo(cairo_t* cr, double cx, double y, double scale);
// Tutorial pages and pieces.
std::vector<Frame> drawTutorial();
// The splash's sky, its strip of islands and its logo with the frogs (see Splash.cpp).
Frame drawSplashSky();
Frame drawSplashGround();
Frame drawSplashHero();

} // namespace artgen
