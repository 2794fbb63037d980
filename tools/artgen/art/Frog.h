#pragma once

#include "Draw.h"

#include <string>
#include <vector>

namespace artgen {

// The look of one frog skin; `rank` 0..6 chooses the accessory, which grows with the rank.
struct FrogSkin {
    std::string id;   // "default", "02" .. "07"
    int rank = 0;
    Rgb body, bodyLight, bodyDark, belly, outline, cheek;
    Rgb accent, accent2;   // headband, stripes, crown, cape, helmet, hat ...
};

// The seven skins, index = rank.
const std::vector<FrogSkin>& frogSkins();

enum class Eyes { Open, Wide, Cross, Stars, Happy, Squint };
enum class Mouth { Smile, Grin, Open, Frown, Wavy, Flat };

// One drawing of the frog. Frog space: x to the right (the frog faces right), y down, the
// origin on the ground line under the middle of the body; a standing frog is ~100 tall.
// Limb targets are in body space (moving with the body) unless `feetOnGround`/`handsFixed`,
// where they are in frog space (so a foot stays planted while the body squashes).
struct FrogPose {
    double x = 0, y = 0;   // body offset
    double rot = 0;        // body rotation around its middle, radians, positive = nose down
    double sx = 1, sy = 1; // squash and stretch about `pivot` (body space)
    Pt pivot{0, 0};
    Pt nearFoot{-14, -7}, farFoot{-22, -8};   // ankles; soles touch y = 0
    double nearToe = 0, farToe = 0;   // foot direction, radians (0 = forward)
    bool feetOnGround = true;
    Pt nearHand{26, -9}, farHand{16, -9};
    double nearPalm = 0, farPalm = 0;
    bool handsFixed = true;
    Eyes eyes = Eyes::Open;
    double blink = 0;      // 0 open .. 1 shut
    Pt look{1.5, 0.5};     // pupil offset
    Mouth mouth = Mouth::Smile;
    double swing = 0;      // follow-through of cloth and hats, -1..1 (positive = blown back)
    double spin = 0;       // star spin for dizzy eyes, radians
};

// Draws the frog at the current origin of `cr` (frog space), with outlines `lw` wide.
void drawFrog(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw = 3.0);

// Parts used by the frog drawing and by the accessories.
namespace frogparts {
// The body silhouette (without the eye bumps) in body space.
void pathBody(cairo_t* cr);
inline constexpr Pt kNearEye{17, -78};
inline constexpr Pt kFarEye{-3, -81};
inline constexpr double kNearEyeR = 15, kFarEyeR = 12.5;
void drawFace(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw);
void drawFarEye(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw);
// When an accessory is drawn: behind everything (capes, band tails), between the far eye
// and the body (crowns), over the body before the face (helmets), or last (glasses, hats).
enum class Layer { Back, AfterFarEye, BeforeFace, Front };
void drawAccessory(cairo_t* cr, const FrogSkin& skin, const FrogPose& pose, double lw, Layer layer);
void drawSkinPattern(cairo_t* cr, const FrogSkin& skin);
} // namespace frogparts

} // namespace artgen
