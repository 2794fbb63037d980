#pragma once

#include <functional>

namespace shell {

// Keeps a window's frames to the display's rate whatever its renderer says of vsync: after each
// frame is shown, a frame that came sooner than the display's period after the last one sleeps
// out the rest of it (a present that waited for the display has come late enough already).
// Times are seconds on one steady clock.
class DisplayPacer {
public:
    // `period`: the display's frame time; `sleep` sleeps about that long (input may wake it).
    DisplayPacer(double period, std::function<double()> now, std::function<void(double)> sleep);

    // Once a frame has been shown.
    void shown();
    double period() const { return period_; }

private:
    double period_;
    std::function<double()> now_;
    std::function<void(double)> sleep_;
    double last_ = -1.0; // when the last frame's time began
};

// The frame time of a display refreshing `hz` times a second; 60 Hz when it does not say.
double DisplayPeriod(int hz);

} // namespace shell
