#pragma once

namespace pond {
class Label;
}

namespace scenes {

// The run's countdown: the seconds left, the label that shows them, and the warning tick of the
// last whole seconds.
class RunClock {
public:
    static constexpr float kStartTime = 20.f; // seconds on the clock at the start
    static constexpr int kWarningSeconds = 4; // whole seconds from which each one ticks

    // Shows the time on `label` (never null) from the start.
    explicit RunClock(pond::Label* label);

    // Runs `dt` off the clock, ticking as a whole second of the last ones begins; true when the
    // time is up (the clock stops at 0).
    bool countDown(float dt);
    // More time (a clock picked up, the clocks perk); shown at the next show().
    void add(float seconds) { seconds_ += seconds; }
    // The time left from now on (a revive); shown at the next show().
    void set(float seconds) { seconds_ = seconds; }
    float get() const { return seconds_; }
    // The label shows the time left, "%2.2f".
    void show() const;
    // The timer's label swells for a moment, as when a clock is picked up.
    void pulse() const;

private:
    pond::Label* label_;
    float seconds_ = kStartTime;
    int lastWholeSecond_ = static_cast<int>(kStartTime);
};

// A counter's label swells and settles back: it has just changed.
void PulseLabel(pond::Label* label);

} // namespace scenes
