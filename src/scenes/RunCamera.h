#pragma once

namespace scenes {

// The run's camera. Along x its speed eases toward the frog's, it closes in on its target (a
// quarter screen ahead of the frog), and a step only ever moves it toward the target, never past.
// Up and down it lifts the world's bottom edge off the fall line only when what the frog needs
// no longer fits (a dead zone), on a critically damped spring: no jump in place or speed.
struct RunCamera {
    static constexpr float kSpeedChange = 2000.f; // points per second, per second
    static constexpr float kCatchUp = 5.f;        // of the distance left, per second
    static constexpr float kLiftStiffness = 12.f; // the lift's spring, per second

    float x = 0.f;
    float speed = 0.f;
    float lift = 0.f;      // the world height at the screen's bottom edge, at least 0
    float liftSpeed = 0.f; // points per second

    // One frame; returns the new x.
    float follow(float target, float frogSpeed, float dt);
    // One frame toward the nearest lift in [low, high] (to `low` when high < low, and standing
    // still inside it); returns the new lift.
    float rise(float low, float high, float dt);
};

} // namespace scenes
