#include "scenes/RunCamera.h"

#include <algorithm>
#include <cmath>

namespace scenes {

float RunCamera::follow(float target, float frogSpeed, float dt) {
    const float change = kSpeedChange * dt;
    speed = speed <= frogSpeed ? std::min(frogSpeed, speed + change)
                               : std::max(frogSpeed, speed - change);
    const float diff = target - x;
    const float step = dt * speed + kCatchUp * dt * diff;
    // A camera still coasting forward when the frog is put back behind it would drift further
    // away before turning: toward the target or not at all.
    const float move = diff >= 0.f ? std::clamp(step, 0.f, diff) : std::clamp(step, diff, 0.f);
    x = move == diff ? target : x + move; // arriving lands on the target, not a rounding off it
    return x;
}

float RunCamera::rise(float low, float high, float dt) {
    const float target = high < low ? low : std::clamp(lift, low, high);
    // The spring solved exactly over the step, so a long frame neither overshoots nor shakes.
    const float w = kLiftStiffness;
    const float decay = std::exp(-w * dt);
    const float offset = lift - target;
    const float slope = liftSpeed + w * offset;
    lift = target + (offset + slope * dt) * decay;
    liftSpeed = (slope - w * (offset + slope * dt)) * decay;
    if (lift < 0.f) { // the fall line never rises above the screen's bottom edge
        lift = 0.f;
        liftSpeed = std::max(0.f, liftSpeed);
    }
    return lift;
}

} // namespace scenes
