/*
 * Computes the frog's pose for each frame of each animation; nothing is drawn here. frogAnimations
 * ties a name and a frame count to a pose function taking a frame index from 0, and menuFrogPose
 * serves a loop whose length the caller chooses. Ground poses keep the default planted feet, while
 * aerial ones start from airborne, which switches the limbs to body space. Frame counts, divisors
 * and lookup arrays are written separately and have to agree.
 */
#include "FrogAnims.h"

#include <cmath>

namespace artgen {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Eases in and out and holds its end values outside 0..1, so smooth(t * 2) is complete at half
// time and then stays at 1. lerp does not clamp.
double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// A damped wobble that starts at 1 and settles at 0 over about `frames` frames.
double wobble(double k, double frames, double cycles) {
    // At k = `frames` the envelope is e^-3, so about 5 percent of the swing is still left.
    return std::exp(-3.0 * k / frames) * std::cos(2 * kPi * cycles * k / frames);
}

// Legs dangling and arms loose: the frog in the air, limbs in body space.
FrogPose airborne() {
    FrogPose p;
    p.feetOnGround = false;
    p.handsFixed = false;
    p.nearFoot = {-22, -14};
    p.farFoot = {-32, -16};
    p.nearToe = 0.7;
    p.farToe = 0.7;
    p.nearHand = {34, -14};
    p.farHand = {24, -14};
    return p;
}

// Where a hind foot is at hop phase u in [0, 1): planted while the body passes over it and
// pushes off, then swung forward through the air to touch down again at u = 1.
void hopFoot(double u, Pt& foot, double& toe) {
    // kFootLen has to match the foot length used when the leg is drawn, otherwise the toes would
    // not stay level while the heel lifts.
    constexpr double kFlat = 0.26, kContact = 0.38, kHeel = 9, kFootLen = 15;
    if (u < kContact) {   // flat, then the heel lifts while the toes stay down
        const double heel = u < kFlat ? 0 : (u - kFlat) / (kContact - kFlat);
        foot = {10 - 42 * (u / kContact), -7 - kHeel * heel};
        // Tilts the foot by just what the ankle rises: at full lift the ankle is at -16 and 15 *
        // sin(toe) is 9, so the toe tip stays at -7.
        toe = std::asin(kHeel * heel / kFootLen);
        return;
    }
    const double s = (u - kContact) / (1 - kContact);
    // Meets the contact phase at both ends: s = 0 gives (-32, -16), s = 1 gives (10, -7). Halfway
    // the sine lifts the ankle to -29.5.
    foot = {-32 + 42 * smooth(s), lerp(-7 - kHeel, -7, smooth(s)) - 18 * std::sin(kPi * s)};
    // The steepest toe angle that keeps the tip at y -6 or higher, so the toes cannot dip into the
    // ground before landing.
    const double clearance = std::asin(std::clamp((-foot.y - 6) / kFootLen, -1.0, 1.0));
    toe = std::min(lerp(std::asin(kHeel / kFootLen), 0, smooth(s)) + 0.6 * std::sin(kPi * s), clearance);
}

FrogPose idle(int i) {
    FrogPose p;
    // Dividing by the frame count makes frame 61 equal frame 0, so the loop closes without a
    // repeated frame. Breathing runs twice per loop, the gaze once.
    const double ph = 2 * kPi * i / 61.0;
    const double breath = std::sin(2 * ph);
    p.sy = 1 + 0.03 * breath;
    p.sx = 1 - 0.018 * breath;
    p.look = {1.5 + 1.2 * std::sin(ph), 0.6 + 0.6 * std::cos(ph)};
    constexpr double kBlink[] = {0.35, 0.75, 1, 1, 0.7, 0.3};
    if (i >= 40 && i < 46) p.blink = kBlink[i - 40];
    p.swing = 0.25 * std::sin(ph);
    p.nearHand = {27 + 0.6 * breath, -9};
    return p;
}

FrogPose ride(int i) {
    FrogPose p;   // two hops per loop; the far leg lags a little so the legs cycle
    // Frame 16 gives 32 / 31, so the second hop starts at phase 0.032 and samples moments between
    // those of the first.
    const double u = std::fmod(2.0 * i / 31.0, 1.0);
    hopFoot(u, p.nearFoot, p.nearToe);
    // Adding 0.9 and wrapping puts the far foot a tenth of a hop behind.
    hopFoot(std::fmod(u + 0.9, 1.0), p.farFoot, p.farToe);
    const double ph = 2 * kPi * u;
    // The fractions in these phases are shares of a hop: the body is lowest (-6) at u = 0.08 and
    // highest (-16) at u = 0.58, while the near foot is in the air.
    p.y = -6 - 10 * (0.5 - 0.5 * std::cos(ph - 2 * kPi * 0.08));
    const double stretch = std::cos(ph - 2 * kPi * 0.45);
    p.sy = 1 + 0.06 * stretch;
    p.sx = 1 - 0.04 * stretch;
    p.rot = 0.06 + 0.1 * std::sin(ph - 2 * kPi * 0.55);
    p.handsFixed = false;
    p.nearHand = {31 + 8 * std::cos(ph - 2 * kPi * 0.9), -13 + 3 * std::sin(ph)};
    p.farHand = {22 + 8 * std::cos(ph - 2 * kPi * 0.8), -15 + 3 * std::sin(ph)};
    p.nearPalm = 0.4;
    p.farPalm = 0.4;
    p.mouth = Mouth::Grin;
    p.look = {2.5, 0.5};
    p.swing = 0.6 + 0.4 * std::sin(ph - 1);
    return p;
}

FrogPose jump(int k) {
    // The two arrays cover exactly these three frames. The feet stay planted, so the legs fold as
    // the body squashes.
    if (k <= 2) {   // crouch on the ground, then start to push
        FrogPose p;
        constexpr double kSy[] = {0.86, 0.78, 0.98}, kSx[] = {1.08, 1.13, 0.98};
        p.sy = kSy[k];
        p.sx = kSx[k];
        p.rot = -0.06 * k;
        p.nearFoot = {-12, -7};
        p.farFoot = {-20, -8};
        p.mouth = k == 2 ? Mouth::Grin : Mouth::Flat;
        p.eyes = k == 1 ? Eyes::Squint : Eyes::Open;
        return p;
    }
    FrogPose p = airborne();   // stretched upward, legs trailing down and back
    // Frames 3 to 8 run from 0 to 1.
    const double t = (k - 3) / 5.0;
    p.sy = lerp(1.12, 1.02, smooth(t));
    p.sx = lerp(0.9, 0.99, smooth(t));
    p.y = lerp(-8, -14, smooth(t * 2));
    p.rot = lerp(-0.22, -0.1, t);
    // About 47 from the hip, close to the leg's limit of 49.7, so the leg starts nearly straight
    // and then folds.
    p.nearFoot = {lerp(-56, -36, smooth(t)), lerp(-4, -12, smooth(t))};
    p.farFoot = {lerp(-60, -42, smooth(t)), lerp(-8, -14, smooth(t))};
    p.nearToe = lerp(2.9, 1.6, smooth(t));
    p.farToe = p.nearToe;
    p.nearHand = {lerp(34, 38, t), lerp(-52, -36, t)};
    p.farHand = {lerp(24, 28, t), lerp(-54, -38, t)};
    p.mouth = Mouth::Grin;
    p.look = {2, -1.5};
    p.swing = lerp(1.0, 0.5, t);
    return p;
}

FrogPose doubleJump(int k) {
    FrogPose p = airborne();   // tucked into a ball, one forward roll
    const double t = k / 8.0;
    // Ends on a full turn, which looks the same as no rotation, so the last frame is upright.
    p.rot = 2 * kPi * (t < 1 ? smooth(t * 1.05) : 1.0);
    // Zero on the first and last frames and 1 at k = 4, so the frog opens out at both ends. The
    // happy eyes show from k = 2 to 6.
    const double tuck = std::sin(kPi * t);
    p.y = -14 * tuck;
    p.sx = p.sy = 1 - 0.14 * tuck;
    p.nearFoot = {lerp(-22, 6, tuck), lerp(-14, -14, tuck)};
    p.farFoot = {lerp(-32, -4, tuck), lerp(-16, -16, tuck)};
    p.nearToe = p.farToe = lerp(0.9, 0.2, tuck);
    p.nearHand = {lerp(34, 30, tuck), lerp(-14, -20, tuck)};
    p.farHand = {lerp(24, 22, tuck), lerp(-14, -22, tuck)};
    p.eyes = tuck > 0.4 ? Eyes::Happy : Eyes::Open;
    p.mouth = Mouth::Grin;
    p.swing = -0.5 * tuck;
    return p;
}

FrogPose fall(int k) {
    FrogPose p = airborne();   // arms flailing out in front, legs kicking, nose down
    const double ph = 2 * kPi * k / 9.0;
    p.rot = 0.25 + 0.05 * std::sin(ph);
    p.y = -6;
    // Both hand targets lie beyond the arm's reach of 24.7, so the arms stay stretched and the
    // targets only steer their direction. The arms beat twice per loop, in opposition, and the
    // legs kick once.
    p.nearHand = {52 + 3 * std::cos(2 * ph), -28 + 14 * std::sin(2 * ph)};
    p.farHand = {48 - 3 * std::cos(2 * ph), -44 - 14 * std::sin(2 * ph)};
    p.nearPalm = 0.6 * std::sin(2 * ph);
    p.farPalm = -0.6 * std::sin(2 * ph);
    p.nearFoot = {-32 + 6 * std::sin(ph), -4 - 3 * std::cos(ph)};
    p.farFoot = {-42 - 6 * std::sin(ph), -8 + 3 * std::cos(ph)};
    p.nearToe = p.farToe = 1.0;
    p.eyes = Eyes::Wide;
    p.look = {1.5, 2};
    p.mouth = Mouth::Open;
    p.swing = 0.6;
    return p;
}

} // namespace

namespace frogposes {
// Declared ahead because the table below needs them before their definitions.
FrogPose land(int k);
FrogPose headbang(int k);
FrogPose crateCollision(int k);
} // namespace frogposes

const std::vector<FrogAnimation>& frogAnimations() {
    // The counts bound the index: land and headbang read arrays of 5 and 9 entries, so a larger
    // count would read past the end.
    static const std::vector<FrogAnimation> list{
        {"fall", 9, fall},
        {"jump", 9, jump},
        {"doublejump", 9, doubleJump},
        {"headbang", 9, frogposes::headbang},
        {"land", 5, frogposes::land},
        {"ride", 31, ride},
        {"crateCollision", 16, frogposes::crateCollision},
        {"idle", 61, idle},
    };
    return list;
}

namespace frogposes {

FrogPose land(int k) {
    FrogPose p;
    constexpr double kSy[] = {0.7, 0.8, 1.07, 0.97, 1.0}, kSx[] = {1.2, 1.12, 0.95, 1.02, 1.0};
    p.sy = kSy[k];
    p.sx = kSx[k];
    p.nearFoot = {k < 2 ? -8.0 : -12.0, -7};
    p.farFoot = {k < 2 ? -26.0 : -22.0, -8};
    p.eyes = k < 2 ? Eyes::Squint : Eyes::Open;
    p.mouth = k < 2 ? Mouth::Flat : Mouth::Smile;
    p.swing = k < 2 ? -0.8 : 0.3 * (2 - k);
    return p;
}

FrogPose headbang(int k) {
    FrogPose p = airborne();   // head hit from above: flattened, then dizzy
    const double t = k / 8.0;
    constexpr double kSy[] = {0.7, 0.78, 1.08, 0.95, 1.02, 1, 1, 1, 1};
    p.sy = kSy[k];
    // Widens as the height shrinks: sy 0.7 gives sx 1.21.
    p.sx = 1 + (1 - p.sy) * 0.7;
    p.y = k == 0 ? 0 : lerp(-2, -6, t);
    // The comparison counts as 0 or 1, so the sway starts only at frame 3, along with the stars.
    p.rot = 0.12 * std::sin(2 * kPi * t * 1.5) * (k >= 3);
    p.nearHand = {lerp(20, 34, t), lerp(-62, -20, smooth(t * 1.5))};
    p.farHand = {lerp(6, 24, t), lerp(-64, -22, smooth(t * 1.5))};
    p.eyes = k < 3 ? Eyes::Cross : Eyes::Stars;
    p.spin = 0.8 * k;
    p.mouth = k < 3 ? Mouth::Open : Mouth::Wavy;
    p.swing = k < 2 ? -1.0 : 0.4 * std::sin(2.0 * k);
    return p;
}

FrogPose crateCollision(int k) {
    FrogPose p;   // nose flattened on the crate, bounced back, a wobble, then standing again
    // Scaling about x 46, the front edge of the body, holds the nose against the crate while the
    // back closes up: at sx 0.72 the rear moves from -37 to about -14, before the offset.
    p.pivot = {46, 0};
    if (k < 2) {
        p.sx = k == 0 ? 0.72 : 0.8;
        p.sy = k == 0 ? 1.1 : 1.07;
        p.x = 8;
    } else {
        // Restarts the count at 0, so the recoil begins at full strength on frame 2.
        const double w = wobble(k - 2, 13, 2);
        p.sx = 1 + 0.12 * w;
        p.sy = 1 - 0.08 * w;
        p.x = lerp(-4, 0, smooth((k - 2) / 13.0));
        p.rot = -0.1 * w;
    }
    // Planted feet ignore the body offset, so it is added here to make them slide along.
    p.nearFoot = {-12 + p.x, -7};
    p.farFoot = {-22 + p.x, -8};
    p.eyes = k < 3 ? Eyes::Cross : (k < 10 ? Eyes::Stars : Eyes::Open);
    p.spin = 0.9 * k;
    // Half, shut, shut, half over frames 11 to 14, once the stars have given way to open eyes.
    p.blink = (k == 12 || k == 13) ? 1.0 : (k == 11 || k == 14 ? 0.5 : 0.0);
    p.mouth = k < 3 ? Mouth::Open : (k < 10 ? Mouth::Wavy : Mouth::Frown);
    p.swing = k < 3 ? 1.0 : 0.6 * wobble(k, 16, 2);
    return p;
}

} // namespace frogposes

FrogPose menuFrogPose(int frame, int frames) {
    FrogPose p;   // a happy bounce on the spot with a little hop every beat
    const double ph = 2 * kPi * frame / frames;
    // Negative halves are cut to 0, so each of the two beats has a hop and an equal time on the
    // ground. With 40 frames the peaks fall on 5 and 25. `frames` must not be zero.
    const double hop = std::max(0.0, std::sin(2 * ph));
    const double squash = std::cos(2 * ph);
    p.y = -10 * hop;
    p.sy = 1 + 0.05 * squash;
    p.sx = 1 - 0.04 * squash;
    p.rot = 0.04 * std::sin(ph);
    // The feet are still in frog space, so they need the hop added to leave the ground with the
    // body.
    p.nearFoot = {-14, -7 - 10 * hop};
    p.farFoot = {-22, -8 - 10 * hop};
    p.nearToe = p.farToe = 0.4 * hop;
    p.handsFixed = false;
    p.nearHand = {33, -20 - 8 * hop};
    p.farHand = {23, -22 - 8 * hop};
    p.nearPalm = -0.4;
    p.eyes = Eyes::Open;
    p.look = {2.0, 1.0};
    p.mouth = Mouth::Grin;
    p.swing = 0.3 * std::sin(2 * ph + 1);
    return p;
}

} // namespace artgen
