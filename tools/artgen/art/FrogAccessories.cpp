#include "Frog.h"

#include <cmath>

namespace artgen::frogparts {

namespace {

void headband(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw, Layer layer) {
    const Rgb red = skin.accent, dark = skin.accent2;
    if (layer == Layer::Back) {   // the knot's two tails flutter behind the head
        for (int i = 0; i < 2; ++i) {
            const double w = p.swing * 6 + i * 7;
            cairo_new_path(cr);
            cairo_move_to(cr, -30, -58);
            cairo_curve_to(cr, -42, -62 + w, -50, -52 + w, -60 + i * 4, -56 + w + i * 9);
            cairo_curve_to(cr, -50, -46 + w + i * 6, -42, -50, -30, -52);
            cairo_close_path(cr);
            fillOutlined(cr, i ? dark : red, skin.outline, lw * 0.8);
        }
        return;
    }
    if (layer != Layer::BeforeFace) return;
    Saved s(cr);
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
    const bool knocked = p.eyes == Eyes::Cross || p.eyes == Eyes::Stars || p.eyes == Eyes::Wide;
    if (knocked) {   // shades slide down the snout so the eyes show
        cairo_translate(cr, 6, 13);
        cairo_rotate(cr, 0.35);
    }
    const Rgb lens = skin.accent2.withAlpha(0.88);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -86);
    cairo_curve_to(cr, 4, -92, 22, -92, 33, -85);
    stroke(cr, skin.outline, lw * 1.2);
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

void crown(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw, Rgb gold, Rgb gem) {
    Saved s(cr);
    cairo_translate(cr, 5, -88);
    cairo_rotate(cr, -0.12 + p.swing * 0.08);
    const std::vector<Pt> pts{{-13, 4}, {-15, -14}, {-7, -6}, {0, -18}, {7, -6}, {15, -14}, {13, 4}};
    pathPolygon(cr, pts);
    fillOutlinedV(cr, lighten(gold, 0.4), darken(gold, 0.15), -18, 4, skin.outline, lw * 0.8);
    for (const Pt tip : {Pt{-15, -14}, Pt{0, -18}, Pt{15, -14}}) {
        pathCircle(cr, tip.x, tip.y, 2.6);
        fillOutlined(cr, lighten(gold, 0.5), skin.outline, lw * 0.5);
    }
    pathCircle(cr, 0, -3, 3.4);
    fillOutlined(cr, gem, skin.outline, lw * 0.5);
}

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
    cairo_curve_to(cr, -50 - 8 * w, -30 + 4 * w, -58 - 10 * w, -16 + 2 * w, -62 - 12 * w, -2 - 8 * w);
    cairo_curve_to(cr, -54 - 8 * w, -6 - 6 * w, -46 - 6 * w, 0 - 6 * w, -40 - 6 * w, -6 - 5 * w);
    cairo_curve_to(cr, -34 - 3 * w, -2 - 4 * w, -28, -8, -22, -10);
    cairo_curve_to(cr, -6, -20, 14, -22, 28, -26);
    cairo_close_path(cr);
    fillOutlinedV(cr, skin.accent, skin.accent2, -44, 0, skin.outline, lw);
}

void helmet(cairo_t* cr, const FrogSkin& skin, const FrogPose& p, double lw) {
    const Rgb steel = skin.accent;
    cairo_new_path(cr);   // plume first, it sits behind the crest
    cairo_move_to(cr, -8, -96);
    cairo_curve_to(cr, -18 - p.swing * 6, -116, -40 - p.swing * 8, -112, -50 - p.swing * 10, -94 - p.swing * 4);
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
    cairo_translate(cr, 1, -95);
    cairo_rotate(cr, -0.24 - 0.22 * std::max(0.0, w));
    cairo_scale(cr, 0.86, 0.86);
    cairo_new_path(cr);
    cairo_move_to(cr, -19, 0);
    cairo_curve_to(cr, -14, -16, -8, -30, -6, -38);
    cairo_curve_to(cr, -12 - 8 * w, -46, -26 - 10 * w, -44, -36 - 14 * w, -36 - 2 * w);
    cairo_curve_to(cr, -20 - 8 * w, -36, -4, -42, 2, -44);
    cairo_curve_to(cr, 6, -30, 12, -14, 19, 0);
    cairo_close_path(cr);
    fillOutlinedV(cr, lighten(skin.accent, 0.25), darken(skin.accent, 0.2), -44, 0, skin.outline, lw);
    pathStar(cr, -36 - 14 * w, -36 - 2 * w, 5, 6, 2.6);
    fillOutlined(cr, skin.accent2, skin.outline, lw * 0.5);
    for (const Pt st : {Pt{-4, -14}, Pt{6, -26}, Pt{8, -8}}) {
        pathStar(cr, st.x, st.y, 5, 3.6, 1.6);
        fill(cr, skin.accent2);
    }
    pathEllipse(cr, 0, 1, 30, 6.5);
    fillOutlined(cr, darken(skin.accent, 0.1), skin.outline, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, -18, -2);
    cairo_curve_to(cr, -6, 2, 8, 2, 18, -2);
    stroke(cr, skin.accent2, 3.5);
}

} // namespace

void drawAccessory(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw, Layer layer) {
    switch (skin.rank) {
    case 1: headband(cr, skin, pose, lw, layer); break;
    case 2: if (layer == Layer::Front) sunglasses(cr, skin, pose, lw); break;
    case 3: if (layer == Layer::AfterFarEye) crown(cr, skin, pose, lw, skin.accent, skin.accent2); break;
    case 4:
        cape(cr, skin, pose, lw, layer);
        if (layer == Layer::AfterFarEye) crown(cr, skin, pose, lw, hex(0xffd23a), skin.accent);
        break;
    case 5: if (layer == Layer::BeforeFace) helmet(cr, skin, pose, lw); break;
    case 6: if (layer == Layer::Front) wizardHat(cr, skin, pose, lw); break;
    default: break;
    }
}

} // namespace artgen::frogparts
