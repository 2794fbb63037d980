/*
 * Builds the sprite sheets for the main menu, the results dialog, the pause popup and the timer
 * bar. Each sheet function fills a SheetArt with frames in a fixed order; a frame pairs a file
 * name and pixel size with a lambda that paints in that frame's own coordinates. Inside a lambda
 * the order of calls is the stacking order, so later shapes cover earlier ones. Helpers that
 * return several frames at once, such as the bars and the run-end pictures, are joined in through
 * append.
 */
#include "UiSheets.h"

#include "Emblems.h"
#include "Letters.h"
#include "RunEndArt.h"

#include <cmath>

namespace artgen::uisheets {

namespace {

using namespace ui;
using uikit::kLine;

// The source comes by value, so a temporary list can be handed over and its frames moved out one
// by one. Their order is kept, after whatever the sheet already holds.
void append(std::vector<Frame>& to, std::vector<Frame> from) {
    for (Frame& f : from) to.push_back(std::move(f));
}

Frame playBadge() {
    return makeFrame("play_button.png", 230, 230, [](cairo_t* cr) {
        for (int i = 0; i < 16; ++i) {   // sun rays behind the badge
            // Sixteen steps of kPi / 8 make a full turn. Each ray is 0.2 radians wide against a
            // step of about 0.39, so roughly half the circle stays open between rays. Their tips
            // reach 112 px from the centre at 115, which leaves 3 px to the frame's edge.
            const double a = i * kPi / 8;
            pathPolygon(cr, {{115, 115}, {115 + 112 * std::cos(a - 0.1), 115 + 112 * std::sin(a - 0.1)},
                             {115 + 112 * std::cos(a + 0.1), 115 + 112 * std::sin(a + 0.1)}});
            fill(cr, hex(0xfff3a0, 0.55));
        }
        uikit::roundButton(cr, 115, 112, 86, kGreen, ButtonState::Normal);
        pathCircle(cr, 115, 109, 70);
        stroke(cr, Rgb{1, 1, 1, 0.35}, 4);
        uikit::icon(cr, "play", 122, 109, 110);
    });
}

// A HUD plate with a round socket at its left for an icon; the label area is to the right.
Frame hudPanel(const char* name, int w, int h, const char* iconName) {
    return makeFrame(name, w, h, [&](cairo_t* cr) {
        // The socket's radius follows from the height: h = 70 gives r = 30 and a circle from x = 4
        // to 64, y = 5 to 65, leaving room for its outline. The plate starts at x = r, underneath
        // the socket, so its left end is hidden, and it stops 4 px before the frame's right edge.
        const double r = (h - 10) / 2.0;
        uikit::plate(cr, r, 6, w - r - 4, h - 12, (h - 12) / 2.0, hex(0x1d2b5c), 0.72);
        pathCircle(cr, r + 4, h / 2.0, r);
        fillOutlinedV(cr, lighten(kYellow, 0.3), kOrange, 4, h - 4, kOutline, kLine * 0.8);
        // The string_view makes this compare characters instead of pointers, so iconName must not
        // be null. The distance flag is drawn here by hand; other names go to the shared icons.
        if (std::string_view(iconName) == "distance") {
            strokeOutlined(cr, {{r - 4, h - 14.0}, {r - 4, 14}}, 4, hex(0x8a5a32), kOutline, 2);
            pathPolygon(cr, {{r - 2, 14}, {r + 18, 19}, {r - 2, 26}});
            fillOutlined(cr, kRed, kOutline, 2.5);
        } else {
            uikit::icon(cr, iconName, r + 4, h / 2.0, r * 1.55);
        }
    });
}

Frame rankPanel() {
    return makeFrame("rank_panel.png", 380, 120, [](cairo_t* cr) {
        uikit::plate(cr, 4, 4, 372, 110, 26, hex(0x1d2b5c), 1.0); // opaque: no flowers through it
        drawStarBadge(cr, 46, 50, 30, kYellow, kOutline);
    });
}

Frame bestScorePlate() {
    return makeFrame("best_score_plate.png", 300, 170, [](cairo_t* cr) {
        for (const double x : {70.0, 230.0}) {   // the ropes it hangs from
            strokeOutlined(cr, {{x, 0}, {x, 50}}, 5, hex(0xe0c48a), hex(0x6a4a20), 2);
        }
        // The board begins at y = 44 and is painted after the ropes, so it hides their last 6 px
        // and they seem to run behind it. The nails share the ropes' x positions and sit on the
        // wooden rim, between the board's top at 44 and the paper's at 56.
        pathRoundRect(cr, 8, 44, 284, 118, 22);
        fillOutlinedV(cr, hex(0xe9a55a), hex(0xb86a2c), 44, 162, hex(0x4a2610), kLine + 1);
        pathRoundRect(cr, 22, 56, 256, 94, 14);
        fillOutlinedV(cr, hex(0xfff4dc), hex(0xf3ddb0), 56, 150, hex(0x9b5623), 3);
        for (const Pt n : {Pt{70, 52}, Pt{230, 52}}) {
            pathCircle(cr, n.x, n.y, 5);
            fillOutlined(cr, hex(0xd9d9d9), hex(0x4a2610), 2);
        }
        drawStarBadge(cr, 34, 58, 18, kYellow, kOutline);
    });
}

} // namespace

SheetArt mainMenu() {
    SheetArt s{"main_menu", {}};
    s.frames.push_back(makeFrame("logo.png", 600, 210, [](cairo_t* cr) { drawLogo(cr, 300, 182, 1.0); }));
    s.frames.push_back(playBadge());
    s.frames.push_back(rankPanel());
    append(s.frames, bar("rank_bar_bg.png", "rank_bar_fill.png", 300, 32, kYellow));
    s.frames.push_back(hudPanel("balance_panel.png", 240, 70, "coin"));
    s.frames.push_back(bestScorePlate());
    return s;
}

SheetArt resultsDialog() {
    SheetArt s{"results_dialog", {}};
    s.frames.push_back(makeFrame("results_window.png", 640, 480, [](cairo_t* cr) {
        uikit::panel(cr, 4, 4, 632, 472, 40, kOrange);
        for (const double x : {60.0, 580.0}) drawStarBadge(cr, x, 40, 20, kYellow, kOutline);
    }));
    s.frames.push_back(makeFrame("results_row.png", 560, 64, [](cairo_t* cr) {
        uikit::plate(cr, 3, 3, 554, 56, 20, hex(0xffe6b0));
    }));
    append(s.frames, bar("exp_bar_bg.png", "exp_bar_fill.png", 460, 36, kBlue));
    s.frames.push_back(makeFrame("star.png", 80, 80, [](cairo_t* cr) { drawStarBadge(cr, 40, 42, 36, kYellow, kOutline); }));
    s.frames.push_back(makeFrame("new_record.png", 300, 130, [](cairo_t* cr) {
        pathStar(cr, 150, 62, 18, 64, 54);
        fill(cr, hex(0xfff3a0, 0.8));
        uikit::ribbon(cr, 6, 36, 288, 72, 50, kRed);
        drawStarBadge(cr, 150, 30, 26, kYellow, kOutline);
        LetterStyle st;
        st.height = 26;
        st.weight = 0.3;
        st.outline = 3.5;
        st.spacing = 0.06;
        st.top = kWhite;
        st.bottom = hex(0xffe27a);
        st.line = kOutline;
        // Fits the words to about 196 px: they are measured at the first height, then the height
        // is scaled by the ratio. A measured 182 would turn 26 into 28. Weight and spacing are
        // fractions of the height and scale along, while the outline stays 3.5 px. Set the other
        // fields before this line, or the measurement is of another style.
        st.height *= 196 / wordWidth("NEW RECORD!", st);
        drawWordCentred(cr, "NEW RECORD!", 150, 84, st);
    }));
    append(s.frames, drawRunEndPictures());
    return s;
}

SheetArt popupPause() {
    SheetArt s{"popup_pause", {}};
    s.frames.push_back(makeFrame("pause_window.png", 520, 400, [](cairo_t* cr) {
        uikit::panel(cr, 4, 4, 512, 392, 40, kBlue);
    }));
    // Wide enough that a 300-wide header stays on the band between the folded tails.
    s.frames.push_back(makeFrame("pause_header.png", 400, 96, [](cairo_t* cr) {
        uikit::ribbon(cr, 4, 10, 392, 80, 64, kRed);
    }));
    return s;
}

SheetArt timerBar() {
    SheetArt s{"timer_bar", bar("timer_bar_bg.png", "timer_bar_fill.png", 420, 48, hex(0x7ee03a))};
    s.frames.push_back(makeFrame("timer_icon.png", 64, 64, [](cairo_t* cr) {
        strokeOutlined(cr, {{32, 12}, {32, 6}}, 8, kYellow, kOutline, 2.5);
        strokeOutlined(cr, {{48, 16}, {52, 12}}, 5, kYellow, kOutline, 2.5);
        pathCircle(cr, 32, 36, 24);
        fillOutlinedV(cr, lighten(kBlue, 0.4), kBlue, 12, 60, kOutline, kLine);
        pathCircle(cr, 32, 36, 17);
        fillOutlined(cr, kWhite, kOutline, 2.5);
        cairo_new_path(cr);
        // Starting at the dial's centre turns the arc into a wedge. It runs clockwise from twelve
        // o'clock to 0.4 radians below three o'clock, about 113 degrees, and the hand drawn
        // afterwards lies on its starting edge.
        cairo_move_to(cr, 32, 36);
        cairo_arc(cr, 32, 36, 14, -kPi / 2, 0.4);
        cairo_close_path(cr);
        fill(cr, kRed.withAlpha(0.6));
        strokeOutlined(cr, {{32, 36}, {32, 24}}, 3, kOutline, kOutline, 0);
    }));
    s.frames.push_back(hudPanel("distance_panel.png", 240, 64, "distance"));
    s.frames.push_back(hudPanel("coins_panel.png", 200, 64, "coin"));
    s.frames.push_back(hudPanel("frogs_panel.png", 200, 64, "frog"));
    return s;
}

} // namespace artgen::uisheets
