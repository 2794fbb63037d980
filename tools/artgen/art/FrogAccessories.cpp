/*
 * Draws what each skin wears, in body space, so the pieces squash and turn with the frog. drawFrog
 * calls drawAccessory once per layer, and the skin's rank picks the piece. Single-layer pieces are
 * filtered in that switch, whereas the headband and the cape receive every layer and sort out
 * their own parts. The pose's swing shifts loose ends while the attached edges stay put.
 */
#include "Frog.h"

#include <cmath>

namespace artgen::frogparts {

namespace {

void headband(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw, Layer layer) {
    const Rgb red = skin.accent, dark = skin.accent2;
    if (layer == Layer::Back) {   // the knot's two tails flutter behind the head
        for (int i = 0; i < 2; ++i) {
            // Positive swing lowers the tails and the second hangs 7 further down. Only the free
            // ends use `w`; the roots at x -30 stay fixed to the knot.
            const double w = p.swing * 6 + i * 7;
            cairo_new_path(cr);
            cairo_move_to(cr, -30, -58);
            cairo_curve_to(cr, -40, -62 + w, -46, -52 + w, -54 + i * 4, -56 + w + i * 9);
            cairo_curve_to(cr, -46, -46 + w + i * 6, -40, -50, -30, -52);
            cairo_close_path(cr);
            fillOutlined(cr, i ? dark : red, skin.outline, lw * 0.8);
        }
        return;
    }
    if (layer != Layer::BeforeFace) return;
    Saved s(cr);
    // The band's shape runs past the body on both sides, from x -40 to 50, and this clip trims it
    // to the silhouette. The eye bumps are not part of that path. The knot is drawn under the same
    // clip.
    pathBody(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -50);
    cairo_curve_to(cr, -10, -64, 20, -66, 50, -62);
    cairo_line_to(cr, 50, -52);
    cairo_curve_to(cr, 20, -56, -10, -54, -40, -40);
    cairo_close_path(cr);
    fill(cr, red, true);
    stroke(cr, skin.outline, lw * 0.8);
    pathCircle(cr, -31, -52, 5.5);
    fillOutlined(cr, dark, skin.outline, lw * 0.7);
}

void sunglasses(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw) {
    Saved s(cr);
    // These eye shapes carry the expression, so the lenses must not cover them.
    const bool knocked = p.eyes == Eyes::Cross || p.eyes == Eyes::Stars || p.eyes == Eyes::Wide;
    if (knocked) {   // shades slide down the snout so the eyes show
        cairo_translate(cr, 2, 12);
        // The turn is about the shifted body origin, far below the glasses, so it carries them
        // forward as well as tilting them: a point at (0, -80) ends near (25.6, -64.4).
        cairo_rotate(cr, 0.3);
    }
    const Rgb lens = skin.accent2.withAlpha(0.88);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -86);
    cairo_curve_to(cr, 4, -92, 22, -92, 33, -85);
    stroke(cr, skin.outline, lw * 1.2);
    // The lenses are centred close to kNearEye and kFarEye; moving an eye means moving its lens
    // too. They come after the bar so that they overlap it.
    pathRoundRect(cr, 5, -87, 26, 17, 7);
    fill(cr, lens, true);
    stroke(cr, skin.outline, lw * 0.8);
    pathRoundRect(cr, -12, -89, 15, 15, 6);
    fill(cr, lens, true);
    stroke(cr, skin.outline, lw * 0.8);
    setColor(cr, Rgb{1, 1, 1, 0.6});
    cairo_set_line_width(cr, 2.5);
    lineTo2(cr, {11, -74}, {20, -84});
    lineTo2(cr, {18, -73}, {25, -81});
    cairo_stroke(cr);
}

// Gold and gem are parameters because two ranks share this shape: one takes both from its accents,
// the other has a fixed gold, since its accents already colour the cape.
void crown(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw, Rgb gold, Rgb gem) {
    Saved s(cr);
    cairo_translate(cr, 5, -88);
    // Leans back at rest and moves with the swing, from -0.20 at swing -1 to -0.04 at swing 1.
    cairo_rotate(cr, -0.12 + p.swing * 0.08);
    const std::vector<Pt> pts{{-13, 4}, {-15, -14}, {-7, -6}, {0, -18}, {7, -6}, {15, -14}, {13, 4}};
    pathPolygon(cr, pts);
    fillOutlinedV(cr, lighten(gold, 0.4), darken(gold, 0.15), -18, 4, skin.outline, lw * 0.8);
    // These repeat the three upper points of `pts`, so the beads must be changed along with the
    // outline.
    for (const Pt tip : {Pt{-15, -14}, Pt{0, -18}, Pt{15, -14}}) {
        pathCircle(cr, tip.x, tip.y, 2.6);
        fillOutlined(cr, lighten(gold, 0.5), skin.outline, lw * 0.5);
    }
    pathCircle(cr, 0, -3, 3.4);
    fillOutlined(cr, gem, skin.outline, lw * 0.5);
}

// Has parts in two layers: the cloth behind the whole frog and the clasp over everything. The
// other layers draw nothing.
void cape(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw, Layer layer) {
    if (layer == Layer::Front) {   // the clasp at the throat
        pathCircle(cr, 30, -27, 4.5);
        fillOutlined(cr, hex(0xffe27a), skin.outline, lw * 0.6);
        return;
    }
    if (layer != Layer::Back) return;
    const double w = p.swing;
    cairo_new_path(cr);
    cairo_move_to(cr, 28, -34);
    cairo_curve_to(cr, 10, -44, -24, -46, -34, -40);
    // The swing factors grow toward the hem, so the shoulders hold still while the lower corner
    // travels: from (-55, -4) at rest to (-64, -12) at swing 1.
    cairo_curve_to(cr, -46 - 7 * w, -30 + 4 * w, -52 - 8 * w, -16 + 2 * w, -55 - 9 * w, -4 - 8 * w);
    cairo_curve_to(cr, -49 - 7 * w, -8 - 6 * w, -43 - 5 * w, -2 - 6 * w, -38 - 5 * w, -8 - 5 * w);
    cairo_curve_to(cr, -34 - 3 * w, -2 - 4 * w, -28, -8, -22, -10);
    cairo_curve_to(cr, -6, -20, 14, -22, 28, -26);
    cairo_close_path(cr);
    fillOutlinedV(cr, skin.accent, skin.accent2, -44, 0, skin.outline, lw);
}

void helmet(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw) {
    const Rgb steel = skin.accent;
    cairo_new_path(cr);   // plume first, it sits behind the crest
    cairo_move_to(cr, -8, -96);
    cairo_curve_to(cr, -18 - p.swing * 5, -116, -38 - p.swing * 6, -112, -46 - p.swing * 7, -94 - p.swing * 4);
    cairo_curve_to(cr, -36, -100, -24, -96, -14, -88);
    cairo_close_path(cr);
    fillOutlined(cr, skin.accent2, skin.outline, lw * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, -33, -52);
    cairo_curve_to(cr, -38, -80, -20, -100, 4, -100);
    cairo_curve_to(cr, 30, -100, 42, -84, 44, -64);
    cairo_line_to(cr, 40, -58);
    cairo_curve_to(cr, 16, -62, -10, -60, -33, -52);
    cairo_close_path(cr);
    fillOutlinedV(cr, lighten(steel, 0.55), darken(steel, 0.2), -100, -52, skin.outline, lw);
    // A dark opening around the near eye. It works only because the helmet belongs to the layer
    // before the face, which is painted over it afterwards.
    pathCircle(cr, kNearEye.x + 1, kNearEye.y - 1, 13.5);
    fillOutlined(cr, darken(skin.outline, 0.2), skin.outline, lw * 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -99);
    cairo_curve_to(cr, -14, -86, -14, -70, -12, -58);
    stroke(cr, darken(steel, 0.35), lw * 0.9);
    for (const Pt r : {Pt{-24, -62}, Pt{-20, -72}, Pt{34, -64}}) {
        pathCircle(cr, r.x, r.y, 2);
        fill(cr, darken(steel, 0.4));
    }
    shine(cr, 0, -92, 10, 3.5, 0.6, -0.15);
}

void wizardHat(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw) {
    Saved s(cr);
    const double w = p.swing;
    cairo_translate(cr, 0, -91);
    // Only a backward swing adds tilt; a negative one leaves the angle at -0.45, so the hat never
    // tips forward from there.
    cairo_rotate(cr, -0.45 - 0.15 * std::max(0.0, w));
    // Line widths shrink as well, so an outline of 3 comes out about 2.5 wide.
    cairo_scale(cr, 0.84, 0.84);
    cairo_new_path(cr);   // a tall cone whose top flops over backwards
    cairo_move_to(cr, -21, 0);
    cairo_curve_to(cr, -16, -12, -12, -22, -10, -28);
    cairo_curve_to(cr, -18 - 6 * w, -34, -32 - 8 * w, -32, -42 - 10 * w, -22 - 2 * w);
    cairo_curve_to(cr, -28 - 6 * w, -26, -12, -38, -2, -38);
    cairo_curve_to(cr, 6, -26, 12, -12, 21, 0);
    cairo_close_path(cr);
    fillOutlinedV(cr, lighten(skin.accent, 0.25), darken(skin.accent, 0.2), -38, 0, skin.outline, lw);
    // Same expression as the end point of the flopped tip above; the two must change together or
    // the star leaves the cone.
    pathStar(cr, -42 - 10 * w, -22 - 2 * w, 5, 6.5, 2.8);
    fillOutlined(cr, skin.accent2, skin.outline, lw * 0.5);
    for (const Pt st : {Pt{-4, -13}, Pt{6, -24}, Pt{9, -6}}) {
        pathStar(cr, st.x, st.y, 5, 3.6, 1.6);
        fill(cr, skin.accent2);
    }
    // The brim follows the cone to hide its open base, and the ribbon comes last to lie over both.
    pathEllipse(cr, 0, 1, 31, 6.5);
    fillOutlined(cr, darken(skin.accent, 0.1), skin.outline, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -19, -2);
    cairo_curve_to(cr, -6, 2, 8, 2, 19, -2);
    stroke(cr, skin.accent2, 3.5);
}

} // namespace

void drawAccessory(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw, Layer layer) {
    switch (skin.rank) {
    case 1: headband(cr, skin, pose, lw, layer); break;
    case 2: if (layer == Layer::Front) sunglasses(cr, skin, pose, lw); break;
    case 3: if (layer == Layer::AfterFarEye) crown(cr, skin, pose, lw, skin.accent, skin.accent2); break;
    case 4:
        // Called for every layer because the cape does its own filtering; a layer test here would
        // lose the cloth or the clasp.
        cape(cr, skin, pose, lw, layer);
        if (layer == Layer::AfterFarEye) crown(cr, skin, pose, lw, hex(0xffd23a), skin.accent);
        break;
    case 5: if (layer == Layer::BeforeFace) helmet(cr, skin, pose, lw); break;
    case 6: if (layer == Layer::Front) wizardHat(cr, skin, pose, lw); break;
    // Rank 0 wears nothing and ends up here, as would a rank without a case.
    default: break;
    }
}

} // namespace artgen::frogparts
