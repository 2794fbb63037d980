#pragma once

namespace scenes {

// The run's camera along x: its speed eases toward the frog's, it closes in on its target (a
// quarter screen ahead of the frog), and a step only ever moves it toward the target, never past.
struct RunCamera {
    static constexpr float kSpeedChange = 2000.f; // points per second, per second
    static constexpr float kCatchUp = 5.f;        // of the distance left, per second

    float x = 0.f;
    float speed = 0.f;

    // One frame; returns the new x.
    float follow(float target, float frogSpeed, float dt);
};

} // namespace scenes
