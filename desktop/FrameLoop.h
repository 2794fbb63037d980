#pragma once

#include "InputQueue.h"

#include <cstdint>
#include <functional>

namespace pond {
class Application;
}

namespace shell {

// Counts the game's fixed steps against real time: a step for every frame interval that has
// passed, but never more than a catch-up limit's worth at once (a stall, such as a drag of the
// window, is not a leap in game time). Times are seconds on one steady clock.
class StepClock {
public:
    StepClock(double step, double longestCatchUp);

    // Counts from `now` on; what passed before (the launch, a stop) is never caught up.
    void restart(double now);
    // Steps that are due at `now`; time beyond the catch-up limit is dropped.
    std::uint64_t due(double now);
    void stepped() { ++steps_; }
    // When the next step begins: input that happened by then is the game's before that step.
    double nextStepStart() const;
    // When the next step ends, that is when it is due.
    double nextStepDue() const { return nextStepStart() + step_; }

private:
    double step_;
    std::uint64_t longestCatchUp_; // in steps
    double origin_ = 0.0;          // when step 0 began
    std::uint64_t steps_ = 0;      // since the origin
};

// What the frame loop needs of a window (or of a test standing in for one).
struct FrameHooks {
    std::function<double()> now;               // seconds on a steady clock
    std::function<bool(InputQueue&)> collect;  // pushes the input waiting; false once closed
    std::function<void()> draw;                // draws the current frame and shows it
    std::function<void(double seconds)> pause; // sleeps at most that long (woken by input)
    // After a frame is shown, with the time until the next step is due (none or less when it is
    // due already): the window waits here for the display's next frame.
    std::function<void(double seconds)> rest;
};

// The window's frame loop: once per displayed frame it takes the input waiting, steps the game at
// exactly the frame interval as many times as real time has passed, and draws once. Each input
// reaches the game before the first step that begins after it happened, so a run depends on
// what the player did and when, never on the display's rate.
class FrameLoop {
public:
    FrameLoop(pond::Application* application, FrameHooks hooks);

    // Runs until the game ends or the window closes.
    void run();
    // The same loop a frame at a time, for a host that calls back once per displayed frame
    // (a browser): start() once, then frame() until it returns false (the game has ended).
    void start();
    bool frame();
    // Steps run so far (the frames a script replaying this session runs).
    std::uint64_t steps() const { return steps_; }
    InputQueue& input() { return input_; }

private:
    void runSteps();

    pond::Application* application_;
    FrameHooks hooks_;
    float step_ = 0.f;
    StepClock clock_{1.0, 1.0};
    bool stopped_ = false;
    InputQueue input_;
    std::uint64_t steps_ = 0;
};

} // namespace shell
