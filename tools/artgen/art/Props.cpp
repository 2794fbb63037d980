/*
 * Draws the crate whole and broken, the frog's house full and empty, the jumping frog, coins, a
 * clock and the best-distance post. Each picture is laid out in fixed pixel coordinates inside its
 * own frame, and later shapes cover earlier ones, so the order of the drawing calls is part of the
 * result. drawProps gathers the frames. The pattern pieces pick some of them by file name, so
 * those names must stay in step with the table there.
 */
#include "WorldArt.h"

#include "Emblems.h"
#include "Frog.h"
#include "FrogAnims.h"

#include <cmath>

namespace artgen {

namespace {

constexpr Rgb kCrateOutline = hex(0x4a2610), kCrateWood = hex(0xd99a52), kCrateDark = hex(0xa8692e);

// Takes the box as it lies before turning and rotates it about its centre: (0, 66) with size 40 x
// 9 turns around (20, 70.5). The gradient is set in the rotated space, so it turns with the wood.
void plank(cairo_t* cr, double x, double y, double w, double h, double angle) {
    Saved s(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    pathRoundRect(cr, -w / 2, -h / 2, w, h, 3);
    fillOutlinedV(cr, lighten(kCrateWood, 0.2), kCrateDark, -h / 2, h / 2, kCrateOutline, 3);
}

// The crate occupies x 12..71 and y 8..80 of its 90 x 80 frame (its box is inset 14, 21, 10, 0).
Frame crate() {
    return makeFrame("crate.png", 90, 80, [](cairo_t* cr) {
        pathRoundRect(cr, 12, 8, 59, 72, 5);
        fillOutlinedV(cr, lighten(kCrateWood, 0.15), kCrateDark, 8, 80, kCrateOutline, 3.5);
        for (const double y : {30.0, 52.0}) {
            lineTo2(cr, {22, y}, {61, y});
            stroke(cr, kCrateDark, 2.5);
        }
        pathRoundRect(cr, 20, 16, 43, 56, 2);
        stroke(cr, kCrateOutline.withAlpha(0.6), 2.5);
        strokeOutlined(cr, {{23, 66}, {60, 22}}, 8, kCrateWood, kCrateOutline, 2.5);
        for (const Pt n : {Pt{17, 13}, Pt{66, 13}, Pt{17, 75}, Pt{66, 75}}) {
            pathCircle(cr, n.x, n.y, 2.5);
            fill(cr, kCrateOutline);
        }
        shine(cr, 30, 14, 10, 2.5, 0.35);
    });
}

Frame crateBroken() {
    return makeFrame("crateBroken.png", 90, 80, [](cairo_t* cr) {
        cairo_new_path(cr);   // the crate's bottom with a splintered top edge
        cairo_move_to(cr, 12, 80);
        cairo_line_to(cr, 12, 56);
        const double jag[] = {50, 60, 47, 58, 44, 57, 52};
        // The seven points split the 59 px width into eight steps of 7.375 px, from x = 19.375 to
        // 63.625. The sides stay at 12 and 71 and the bottom at 80, as on the whole crate, so the
        // two pictures line up.
        for (int i = 0; i < 7; ++i) cairo_line_to(cr, 12 + (i + 1) * 59.0 / 8, jag[i]);
        cairo_line_to(cr, 71, 60);
        cairo_line_to(cr, 71, 80);
        cairo_close_path(cr);
        fillOutlinedV(cr, lighten(kCrateWood, 0.1), kCrateDark, 44, 80, kCrateOutline, 3.5);
        plank(cr, 0, 66, 40, 9, 0.15);
        plank(cr, 48, 64, 40, 9, -0.25);
        plank(cr, 28, 70, 34, 8, 0.05);
        plank(cr, 60, 50, 24, 7, 0.9);
        plank(cr, 4, 52, 22, 7, -0.7);
    });
}

// Works from back to front: wall, the caller's inside drawing, bars or door, floor beam, roof,
// sign. The inside callback runs in both states and must not be empty, since calling an empty
// std::function throws; for an empty house the caller passes one that returns at once.
void houseBody(cairo_t* cr, bool open, const std::function<void()>& inside) {
    constexpr Rgb roof = hex(0xd8452f), roofOutline = hex(0x4a1208);
    pathRoundRect(cr, 12, 60, 88, 80, 6);   // back wall
    fillOutlinedV(cr, hex(0x7a4a26), hex(0x4f2e16), 60, 140, kCrateOutline, 3.5);
    inside();
    if (!open) {   // bars in front of the prisoner
        // Gives four bars, at 24, 46, 68 and 90. Their ends at 62 and 136 are hidden later by the
        // eaves, which reach down to 66, and by the floor beam, which starts at 132.
        for (double x = 24; x <= 90; x += 22)
            strokeOutlined(cr, {{x, 62}, {x, 136}}, 4, hex(0xc8d2dc), hex(0x2e3440), 2);
    } else {   // the barred door swung open to the left
        pathPolygon(cr, {{12, 62}, {3, 70}, {3, 134}, {12, 138}});
        fillOutlined(cr, hex(0x8f9aa6), hex(0x2e3440), 2.5);
        for (double y = 80; y < 130; y += 16) strokeOutlined(cr, {{5, y}, {10, y - 2}}, 2.5, hex(0xc8d2dc), hex(0x2e3440), 1.2);
    }
    pathRoundRect(cr, 6, 132, 100, 14, 5);   // floor beam
    fillOutlinedV(cr, kCrateWood, kCrateDark, 132, 146, kCrateOutline, 3.5);
    pathPolygon(cr, {{0, 66}, {56, 22}, {112, 66}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlinedV(cr, lighten(roof, 0.25), darken(roof, 0.1), 22, 66, roofOutline, 4);
    // Draws three rows of tiles along the roof's slopes: t = 0.5 runs from (28, 44) to (84, 44),
    // which are points on the two edges. Steps of 0.25 are exact in binary, so the loop stops
    // before the eaves at t = 1.
    for (double t = 0.25; t < 1; t += 0.25) {
        lineTo2(cr, {56 - 56 * t, 22 + 44 * t}, {56 + 56 * t, 22 + 44 * t});
        stroke(cr, darken(roof, 0.25), 2);
    }
    // the little help sign on the post to the right
    strokeOutlined(cr, {{122, 146}, {122, 92}}, 5, kCrateDark, kCrateOutline, 2.5);
    pathRoundRect(cr, 108, 84, 28, 22, 4);
    fillOutlined(cr, hex(0xfff0c8), kCrateOutline, 3);
    strokeOutlined(cr, {{122, 89}, {122, 96}}, 3, ui::kRed, ui::kRed, 0);
    pathCircle(cr, 122, 101, 1.8);
    fill(cr, ui::kRed);
}

Frame frogHouse(bool full) {
    return makeFrame(full ? "frog_house_full.png" : "frog_house_empty.png", 140, 150, [&](cairo_t* cr) {
        houseBody(cr, !full, [&] {
            if (!full) return;
            Saved s(cr);
            // Puts the frog's origin on the top of the floor beam. The tear is drawn in the same
            // scaled space, so it follows the frog if this changes: (22, -56) lands near (59, 101)
            // in the frame.
            cairo_translate(cr, 47, 132);
            cairo_scale(cr, 0.56, 0.56);
            FrogPose p;
            p.mouth = Mouth::Frown;
            p.blink = 0.35;
            p.look = {0.5, 2.5};
            drawFrog(cr, frogSkins()[0], p, 4);
            pathEllipse(cr, 22, -56, 3.5, 5.5);   // a tear
            fillOutlined(cr, hex(0x8fd8ff), hex(0x1f4a8a), 1.5);
        });
    });
}

Frame frogJumping() {
    return makeFrame("frog_jumping.png", 72, 72, [](cairo_t* cr) {
        // The order matters: the frog is turned and halved about its own origin, which is then
        // placed at (34, 62). The negative angle tilts it counter-clockwise.
        cairo_translate(cr, 34, 62);
        cairo_scale(cr, 0.5, 0.5);
        cairo_rotate(cr, -0.25);
        // Takes a pose by position in the animation list, so reordering that list changes this
        // picture. The eyes are then overridden on the local pose.
        FrogPose p = frogAnimations()[1].pose(5);
        p.eyes = Eyes::Happy;
        drawFrog(cr, frogSkins()[0], p, 5);
    });
}

// The best-distance post: a board at the top for the two lines of its caption (the course
// centres them 33 px below the top) and a pole whose middle third repeats cleanly when the post
// is stretched; the board stays within the top third, which is never stretched.
Frame bestDistancePost() {
    return makeFrame("prevScore.png", 150, 210, [](cairo_t* cr) {
        // The pole starts at 60, behind the board that is drawn over it, and runs to 214, past the
        // 210 px frame, so its lower end does not show. Below the board it looks the same at any
        // height, which is what allows the stretching.
        strokeOutlined(cr, {{75, 60}, {75, 214}}, 12, hex(0xb97a3c), kCrateOutline, 3);
        lineTo2(cr, {72, 62}, {72, 214});
        stroke(cr, Rgb{1, 1, 1, 0.3}, 3);
        pathRoundRect(cr, 4, 3, 142, 60, 10);
        fillOutlinedV(cr, hex(0xfff6dc), hex(0xf1d9a4), 3, 63, kCrateOutline, 3.5);
        pathRoundRect(cr, 10, 8, 130, 50, 7);
        stroke(cr, hex(0xd9b57a), 2);
        for (const double x : {14.0, 136.0}) {
            pathCircle(cr, x, 33, 2.5);
            fill(cr, kCrateOutline);
        }
    });
}

} // namespace

std::vector<Frame> drawProps() {
    std::vector<Frame> frames;
    frames.push_back(crate());
    frames.push_back(crateBroken());
    frames.push_back(frogHouse(true));
    frames.push_back(frogHouse(false));
    frames.push_back(frogJumping());
    frames.push_back(makeFrame("frogbucks_level.png", 56, 56, [](cairo_t* cr) { drawCoin(cr, 28, 27, 25); }));
    frames.push_back(makeFrame("frogbucks.png", 48, 48, [](cairo_t* cr) { drawCoin(cr, 24, 23, 21); }));
    frames.push_back(makeFrame("clocks_level.png", 64, 64, [](cairo_t* cr) { drawAlarmClock(cr, 32, 33, 30); }));
    frames.push_back(bestDistancePost());
    return frames;
}

} // namespace artgen
