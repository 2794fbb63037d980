#include "scenes/RunCamera.h"

#include <algorithm>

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

} // namespace scenes
