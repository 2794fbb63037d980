#include "DisplayPacer.h"

#include <utility>

namespace shell {

namespace {

// A frame this much early or less is not slept for: the sleep would end later than that.
constexpr double kSlack = 0.001;

} // namespace

DisplayPacer::DisplayPacer(double period, std::function<double()> now,
                           std::function<void(double)> sleep)
    : period_(period), now_(std::move(now)), sleep_(std::move(sleep)) {}

void DisplayPacer::shown() {
    const double now = now_();
    if (last_ < 0.0 || now >= last_ + period_ - kSlack) {
        // On time or late (a present that waited for the display, or a slow frame): the next
        // frame's time begins now.
        last_ = now;
        return;
    }
    const double due = last_ + period_;
    sleep_(due - now);
    last_ = due;
}

double DisplayPeriod(int hz) { return 1.0 / (hz > 0 ? double(hz) : 60.0); }

} // namespace shell
