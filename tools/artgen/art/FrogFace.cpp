/*
 * Draws the frog's eyes, mouth and skin markings as cairo paths in the frog's own coordinates,
 * where height above the origin is negative y. Both eyes go through drawEyeBall, which picks one
 * look from the pose, so the near and far eye wear the same expression at different sizes. The far
 * eye has its own entry point and brings its bump along, so a caller can place it at another depth
 * than the rest of the face. Colours come from the skin and the changing parts from the pose.
 */
#include "Frog.h"

#include <cmath>

namespace artgen::frogparts {

namespace {

// With y growing downward, taking off a quarter turn makes the start angle point straight up when
// spin is 0.
void drawStar(cairo_t* cr, Pt c, double r, double spin, Rgb outline) {
    pathStar(cr, c.x, c.y, 5, r, r * 0.45, spin - kPi / 2);
    fillOutlined(cr, ui::kYellow, outline, 1.2);
}

// The lid comes down with a curved edge; shut, only the lash line shows.
void drawLid(cairo_t* cr, const FrogSkin& skin, Pt c, double rw, double shut, double lw) {
    if (shut <= 0.02) return;
    const bool closed = shut >= 0.7;
    // The edge travels from the top of the eye to just below its centre and stops there at shut
    // 0.7. With shut 0.35 it sits at c.y - 0.45 rw, and from 0.7 on at c.y + 0.1 rw.
    const double edge = c.y - rw + 2 * rw * 0.55 * std::min(1.0, shut / 0.7);
    const Rgb lid = mix(skin.body, skin.bodyDark, 0.2);
    // The edge never gets below the middle, so a shut eye needs the whole ball painted over to
    // hide the white underneath.
    if (closed) {
        pathCircle(cr, c.x, c.y, rw + 1);
        fill(cr, lid);
    }
    cairo_new_path(cr);
    // The lid's top and sides reach 2 units past the ball; the clip set in drawEyeBall trims them
    // to the circle.
    cairo_move_to(cr, c.x - rw - 2, c.y - rw - 2);
    cairo_line_to(cr, c.x + rw + 2, c.y - rw - 2);
    cairo_line_to(cr, c.x + rw + 2, edge);
    cairo_curve_to(cr, c.x + rw * 0.5, edge + rw * 0.35, c.x - rw * 0.5, edge + rw * 0.35, c.x - rw - 2, edge);
    cairo_close_path(cr);
    fill(cr, lid);
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - rw, edge);
    cairo_curve_to(cr, c.x - rw * 0.5, edge + rw * 0.35, c.x + rw * 0.5, edge + rw * 0.35, c.x + rw, edge);
    stroke(cr, skin.outline, lw * 0.8);
}

// One eye ball (white, pupil, lid) inside a bump of radius `bump` at `c`.
void drawEyeBall(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, Pt c, double r, double lw) {
    const Rgb ink = darken(skin.outline, 0.35);
    // This look is just an upward arch with no white or pupil, so it leaves before the ball is
    // drawn and ignores blink and look.
    if (p.eyes == Eyes::Happy) {
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y + r * 0.35, r * 0.62, kPi * 1.1, kPi * 1.9);
        stroke(cr, ink, lw * 0.9);
        return;
    }
    const double rw = p.eyes == Eyes::Wide ? r * 1.1 : r;
    pathCircle(cr, c.x, c.y, rw);
    fillOutlined(cr, Rgb{1, 1, 1}, skin.outline, lw * 0.55);
    // Everything from here on is clipped to the white, and the clip goes away when s leaves scope,
    // including through the early returns below.
    Saved s(cr);
    pathCircle(cr, c.x, c.y, rw);
    cairo_clip(cr);
    if (p.eyes == Eyes::Cross) {
        const double k = r * 0.5;
        setColor(cr, ink);
        cairo_set_line_width(cr, lw * 0.9);
        lineTo2(cr, {c.x - k, c.y - k}, {c.x + k, c.y + k});
        lineTo2(cr, {c.x - k, c.y + k}, {c.x + k, c.y - k});
        cairo_stroke(cr);
        return;
    }
    if (p.eyes == Eyes::Stars) {
        drawStar(cr, c, r * 0.85, p.spin, skin.outline);
        return;
    }
    const double pr = p.eyes == Eyes::Wide ? r * 0.34 : r * 0.52;
    // The look offset is given for an eye of radius 11 and scaled to this one, so both pupils
    // shift in proportion: a look of 2 moves the pupil 1.9 units at r 10.5 and 1.5 at r 8.5.
    const Pt pc{c.x + p.look.x * r / 11, c.y + p.look.y * r / 11};
    pathCircle(cr, pc.x, pc.y, pr);
    fill(cr, ink);
    pathCircle(cr, pc.x + pr * 0.35, pc.y - pr * 0.4, pr * 0.38);
    fill(cr, Rgb{1, 1, 1});
    double shut = p.blink;
    // A squint sets a minimum, so a blink can still close the eye further: 0.1 becomes 0.45, while
    // 0.8 stays 0.8.
    if (p.eyes == Eyes::Squint) shut = std::max(shut, 0.45);
    drawLid(cr, skin, c, rw, shut, lw);
    // The lower lid is a block in body colour over the bottom of the ball, again cut to shape by
    // the clip.
    if (p.eyes == Eyes::Squint) {
        cairo_rectangle(cr, c.x - rw, c.y + rw * 0.55, 2 * rw, rw);
        fill(cr, skin.body);
    }
}

void drawMouth(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw) {
    const Rgb ink = skin.outline;
    cairo_new_path(cr);
    switch (p.mouth) {
    case Mouth::Smile:
        cairo_move_to(cr, 45, -47);
        cairo_curve_to(cr, 39, -39, 25, -38, 15, -45);
        stroke(cr, ink, lw * 0.85);
        lineTo2(cr, {13, -48}, {16, -43});
        stroke(cr, ink, lw * 0.7);
        break;
    case Mouth::Grin:
        cairo_move_to(cr, 46, -48);
        cairo_curve_to(cr, 36, -47, 24, -47, 14, -48);
        cairo_curve_to(cr, 20, -31, 40, -30, 46, -48);
        cairo_close_path(cr);
        fill(cr, hex(0x8a1f2c), true);
        stroke(cr, ink, lw * 0.8);
        // The tongue comes after the outline and stays inside the mouth, so it needs no outline of
        // its own.
        pathEllipse(cr, 31, -36, 8, 4);
        fill(cr, hex(0xff7f8e));
        break;
    case Mouth::Open:
        pathEllipse(cr, 37, -41, 6, 7.5);
        fill(cr, hex(0x8a1f2c), true);
        stroke(cr, ink, lw * 0.8);
        break;
    case Mouth::Frown:
        cairo_move_to(cr, 45, -41);
        cairo_curve_to(cr, 38, -49, 24, -48, 16, -41);
        stroke(cr, ink, lw * 0.85);
        break;
    case Mouth::Wavy:
        cairo_move_to(cr, 45, -43);
        // Six steps of 5 units lead from x 45 to x 15, with y switching between -46 and -40 around
        // the starting height.
        for (int i = 1; i <= 6; ++i)
            cairo_line_to(cr, 45 - i * 5.0, -43 + ((i % 2) ? -3.0 : 3.0));
        stroke(cr, ink, lw * 0.8);
        break;
    case Mouth::Flat:
        lineTo2(cr, {45, -44}, {16, -44});
        stroke(cr, ink, lw * 0.85);
        break;
    }
}

} // namespace

// The bump is mixed a quarter of the way to the dark body colour, and the ball is smaller than the
// near one (8.5 against 10.5), which makes this eye look further away.
void drawFarEye(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw) {
    pathCircle(cr, kFarEye.x, kFarEye.y, kFarEyeR);
    fillOutlined(cr, mix(skin.body, skin.bodyDark, 0.25), skin.outline, 2 * lw * 0.75);
    drawEyeBall(cr, skin, pose, {kFarEye.x - 0.5, kFarEye.y - 1}, 8.5, lw);
}

void drawFace(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw) {
    drawEyeBall(cr, skin, pose, {kNearEye.x + 1, kNearEye.y - 1}, 10.5, lw);
    pathEllipse(cr, 22, -40, 6, 3.5);
    fill(cr, skin.cheek.withAlpha(0.55));
    pathCircle(cr, 43, -58, 1.3);
    pathCircle(cr, 38, -60, 1.3);
    fill(cr, skin.outline.withAlpha(0.7));
    drawMouth(cr, skin, pose, lw);
}

void drawSkinPattern(cairo_t* cr, const FrogSkin& skin) {
    if (skin.rank == 2) {   // tiger stripes along the back
        // Four wedges start at x -30, -17, -4 and 9, each wide at y -80 and narrowing to a tip at
        // y -44. No clip is set here, so keeping them on the body is up to the caller.
        setColor(cr, skin.accent.withAlpha(0.8));
        for (int i = 0; i < 4; ++i) {
            const double x = -30 + i * 13;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 4, -80);
            cairo_curve_to(cr, x + 4, -62, x - 4, -54, x + 1, -44);
            cairo_curve_to(cr, x + 4, -54, x + 10, -62, x + 4, -80);
            cairo_fill(cr);
        }
        return;
    }
    if (skin.rank == 6) {   // rainbow bands over the back
        const Rgb bands[] = {hex(0xff6b6b), hex(0xffa94d), hex(0xffe066), hex(0x8ce99a),
                             hex(0x74c0fc), hex(0xb197fc)};
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            // The radius shrinks by exactly the stroke width, 58, 52.5, 47 and so on, so
            // neighbouring bands touch without a gap or an overlap.
            cairo_arc(cr, -6, -14, 58 - i * 5.5, kPi, 2 * kPi);
            stroke(cr, bands[i].withAlpha(0.75), 5.5);
        }
        return;
    }
    const Pt spots[] = {{-24, -44, }, {-12, -58}, {-28, -28}, {-6, -42}};
    const double rs[] = {5.5, 4.5, 3.8, 3.2};
    for (int i = 0; i < 4; ++i) {
        pathEllipse(cr, spots[i].x, spots[i].y, rs[i] * 1.2, rs[i]);
        fill(cr, skin.bodyDark.withAlpha(0.45));
    }
}

} // namespace artgen::frogparts
