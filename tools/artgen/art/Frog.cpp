/*
 * Turns a FrogPose into a drawing by painting from back to front: rear accessories, far limbs, far
 * eye, body, near limbs, then face and front accessories. One matrix built from the pose carries
 * body space into frog space. Body parts are drawn under that matrix, while limbs are solved in
 * body space, mapped point by point and stroked in frog space, so squash moves their joints
 * without distorting their thickness. The skin supplies the colours and, through its rank, the
 * accessory.
 */
#include "Frog.h"

#include <cmath>

namespace artgen {

namespace {

constexpr Pt kNearHip{-15, -27}, kFarHip{-24, -30};
constexpr Pt kNearShoulder{24, -31}, kFarShoulder{13, -33};
constexpr double kThigh = 26, kShin = 24, kFoot = 15;
constexpr double kUpperArm = 13, kForearm = 12;

// The cheek colour is the same for every skin, so it is not a parameter.
FrogSkin skin(const char* id, int rank, std::uint32_t body, std::uint32_t light,
              std::uint32_t dark, std::uint32_t belly, std::uint32_t outline, std::uint32_t accent,
              std::uint32_t accent2) {
    return FrogSkin{id, rank, hex(body), hex(light), hex(dark), hex(belly), hex(outline),
                    hex(0xff7d92), hex(accent), hex(accent2)};
}

// Cairo applies the last call first: a point is scaled about the pivot, then rotated about the
// body middle at (0, -50), then moved by the offset. With the default pivot a squash keeps the
// ground line in place: at sy 0.7 a point at y -100 lands at -70.
cairo_matrix_t bodyMatrix(const FrogPose& p) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, p.x, p.y - 50);
    cairo_matrix_rotate(&m, p.rot);
    cairo_matrix_translate(&m, p.pivot.x, 50 + p.pivot.y);
    cairo_matrix_scale(&m, p.sx, p.sy);
    cairo_matrix_translate(&m, -p.pivot.x, -p.pivot.y);
    return m;
}

Pt apply(const cairo_matrix_t& m, Pt p) {
    cairo_matrix_transform_point(&m, &p.x, &p.y);
    return p;
}

Pt polar(Pt o, double len, double angle) {
    return {o.x + len * std::cos(angle), o.y + len * std::sin(angle)};
}

// Two-bone reach from `root` toward `target`; `bend` +1 or -1 picks the side of the joint.
// Returns {joint, end}; an unreachable target is approached as far as the bones allow.
std::pair<Pt, Pt> reach(Pt root, Pt target, double l1, double l2, double bend) {
    const double dx = target.x - root.x, dy = target.y - root.y;
    const double want = std::hypot(dx, dy);
    // Keeps the triangle solvable. Leg bones of 26 and 24 allow distances from 3 to 49.7, so a
    // target 60 away ends at 49.7 in the same direction, and a target on the root cannot cause a
    // division by zero.
    const double d = std::clamp(want, std::abs(l1 - l2) + 1.0, l1 + l2 - 0.3);
    const double a = std::atan2(dy, dx);
    // Law of cosines for the angle at the root. With bones 26 and 24 and a target 20 straight
    // below, the cosine is 500 / 1040, about 61 degrees; bend -1 then puts the joint some 23
    // forward and 12.5 down, so knees point ahead and elbows (+1) behind.
    const double c = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0);
    const Pt joint = polar(root, l1, a + bend * std::acos(c));
    return {joint, polar(root, d, a)};
}

struct LimbShape {
    std::vector<Pt> bones;   // root, joint, end, tip
    // One width per segment, so one entry fewer than `bones`; drawLimb indexes both together.
    std::vector<double> widths;
    std::vector<Pt> digits;  // toe / finger tips
    double digitR;
};

// `foot` is the ankle. A planted foot is given in frog space, so it goes through the inverse
// matrix before solving and returns to the same spot when mapped back, however the body moves. The
// matrix must be invertible, so sx and sy may not be zero.
LimbShape legShape(const FrogPose& p, const cairo_matrix_t& m, Pt hip, Pt foot, double toe) {
    cairo_matrix_t inv = m;
    cairo_matrix_invert(&inv);
    const Pt target = p.feetOnGround ? apply(inv, foot) : foot;
    // The body rotation is taken off here because mapping the tip through `m` adds it again.
    const double toeLocal = p.feetOnGround ? toe - p.rot : toe;
    const auto [knee, ankle] = reach(hip, target, kThigh, kShin, -1);
    const Pt tip = polar(ankle, kFoot, toeLocal);
    LimbShape s{{apply(m, hip), apply(m, knee), apply(m, ankle), apply(m, tip)},
                {17, 11, 8}, {}, 4.2};
    // Measured on the mapped points, so the toes fan around the foot as it finally appears.
    const double dir = std::atan2(s.bones[3].y - s.bones[2].y, s.bones[3].x - s.bones[2].x);
    for (const double spread : {-0.55, 0.0, 0.55}) s.digits.push_back(polar(s.bones[3], 5.5, dir + spread));
    return s;
}

LimbShape armShape(const FrogPose& p, const cairo_matrix_t& m, Pt shoulder, Pt hand, double palm) {
    cairo_matrix_t inv = m;
    cairo_matrix_invert(&inv);
    const Pt target = p.handsFixed ? apply(inv, hand) : hand;
    const auto [elbow, wrist] = reach(shoulder, target, kUpperArm, kForearm, 1);
    LimbShape s{{apply(m, shoulder), apply(m, elbow), apply(m, wrist)}, {9, 8}, {}, 3.4};
    // The palm angle is relative to the forearm, unlike the toe angle, which is a direction of its
    // own.
    const double dir = std::atan2(s.bones[2].y - s.bones[1].y, s.bones[2].x - s.bones[1].x) + palm;
    for (const double spread : {-0.6, 0.0, 0.6}) s.digits.push_back(polar(s.bones[2], 4.5, dir + spread));
    return s;
}

void drawLimb(cairo_t* cr, const LimbShape& s, Rgb fillC, Rgb outline, double lw) {
    // The whole limb is laid down in outline colour before any fill, so no outline crosses a
    // joint. With lw 3 the thigh is stroked 23 wide, then 17, leaving 3 on each side. The round
    // caps set in drawFrog close the bends.
    for (int pass = 0; pass < 2; ++pass) {
        const double extra = pass == 0 ? 2 * lw : 0;
        setColor(cr, pass == 0 ? outline : fillC);
        for (size_t i = 0; i + 1 < s.bones.size(); ++i) {
            cairo_set_line_width(cr, s.widths[i] + extra);
            lineTo2(cr, s.bones[i], s.bones[i + 1]);
            cairo_stroke(cr);
        }
        const Pt end = s.bones.back();
        for (const Pt d : s.digits) {
            cairo_set_line_width(cr, s.digitR * 1.3 + extra);
            lineTo2(cr, end, d);
            cairo_stroke(cr);
            pathCircle(cr, d.x, d.y, s.digitR + extra / 2);
            cairo_fill(cr);
        }
    }
}

void drawBody(cairo_t* cr, const FrogSkin& skin, double lw) {
    using namespace frogparts;
    auto silhouette = [&] {
        cairo_new_path(cr);
        pathBody(cr);
        pathCircle(cr, kNearEye.x, kNearEye.y, kNearEyeR);
    };
    silhouette();
    // Twice the width, since the fill that follows covers the inner half.
    stroke(cr, skin.outline, 2 * lw);
    silhouette();
    fillRadial(cr, 12, -66, 62, skin.bodyLight, skin.body, true);
    Saved s(cr);
    // Uses the path kept by the fill above, so shading, pattern, belly and shine stay within the
    // silhouette.
    cairo_clip(cr);
    fillRadial(cr, -20, -6, 52, skin.bodyDark.withAlpha(0.55), skin.bodyDark.withAlpha(0));
    drawSkinPattern(cr, skin);
    pathEllipse(cr, 18, -22, 24, 15);
    fillV(cr, lighten(skin.belly, 0.3), skin.belly, -37, -7);
    shine(cr, 4, -64, 13, 5, 0.45, -0.25);
}

} // namespace

const std::vector<FrogSkin>& frogSkins() {
    static const std::vector<FrogSkin> skins{
        skin("default", 0, 0x6cc93c, 0xb8f06c, 0x3f8f25, 0xeaf8a8, 0x1f4a17, 0x2f7a1c, 0xffffff),
        skin("02", 1, 0x4aa3f0, 0xa8dcff, 0x2a68b8, 0xe0f2ff, 0x15305e, 0xe8322e, 0xa11616),
        skin("03", 2, 0xff9a2e, 0xffd27a, 0xd0641a, 0xfff0c4, 0x5a2a0a, 0x8a3a10, 0x1e2636),
        skin("04", 3, 0xd77ae8, 0xf6c2ff, 0x9a48b8, 0xffe3f6, 0x45165a, 0xffc82a, 0xff3f7f),
        skin("05", 4, 0xf5c431, 0xfff09a, 0xc98a14, 0xfff7d6, 0x5e3a06, 0xd5283a, 0x7a1020),
        skin("06", 5, 0x1f8c8a, 0x62d4c6, 0x0f5a5c, 0xbdeee0, 0x0b2a30, 0xb4c0cc, 0xe8323e),
        skin("07", 6, 0xf2f4ff, 0xffffff, 0xbfc4e6, 0xffffff, 0x2e2a66, 0x4a3ad0, 0xffd83a),
    };
    return skins;
}

namespace frogparts {

void pathBody(cairo_t* cr) {
    pathSmooth(cr, {{-2, -9}, {-25, -12}, {-37, -28}, {-35, -48}, {-20, -63}, {2, -71},
                    {26, -70}, {40, -61}, {46, -49}, {41, -35}, {27, -17}});
}

} // namespace frogparts

void drawFrog(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw) {
    Saved s(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const cairo_matrix_t m = bodyMatrix(pose);
    // Scopes the body transform to one group of calls; limbs stay outside it because their points
    // are already mapped, and a second pass through `m` would displace them.
    auto inBody = [&](auto&& draw) {
        Saved b(cr);
        cairo_transform(cr, &m);
        draw();
    };
    inBody([&] { frogparts::drawAccessory(cr, skin, pose, lw, frogparts::Layer::Back); });
    const Rgb farC = mix(skin.body, skin.bodyDark, 0.6);
    drawLimb(cr, legShape(pose, m, kFarHip, pose.farFoot, pose.farToe), farC, skin.outline, lw);
    drawLimb(cr, armShape(pose, m, kFarShoulder, pose.farHand, pose.farPalm), farC, skin.outline, lw);
    inBody([&] {
        frogparts::drawFarEye(cr, skin, pose, lw);
        frogparts::drawAccessory(cr, skin, pose, lw, frogparts::Layer::AfterFarEye);
        drawBody(cr, skin, lw);
    });
    drawLimb(cr, legShape(pose, m, kNearHip, pose.nearFoot, pose.nearToe), skin.body, skin.outline, lw);
    drawLimb(cr, armShape(pose, m, kNearShoulder, pose.nearHand, pose.nearPalm), skin.body,
             skin.outline, lw);
    inBody([&] {
        frogparts::drawAccessory(cr, skin, pose, lw, frogparts::Layer::BeforeFace);
        frogparts::drawFace(cr, skin, pose, lw);
        frogparts::drawAccessory(cr, skin, pose, lw, frogparts::Layer::Front);
    });
}

} // namespace artgen
