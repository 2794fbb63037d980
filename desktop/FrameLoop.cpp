#include "FrameLoop.h"

#include <pond/scene/Director.h>

#include <cmath>

namespace shell {

namespace {

constexpr double kLongestCatchUp = 0.1; // seconds of game time per displayed frame, at most
constexpr double kIdleWait = 0.1;       // how long to sleep between input checks when stopped

} // namespace

StepClock::StepClock(double step, double longestCatchUp)
    : step_(step),
      // A hair of slack so that 0.1 s holds its twelve steps of 1/120 s despite rounding.
      longestCatchUp_(std::max<std::uint64_t>(
          1, static_cast<std::uint64_t>(std::floor(longestCatchUp / step + 1e-6)))) {}

void StepClock::restart(double now) {
    origin_ = now;
    steps_ = 0;
}

std::uint64_t StepClock::due(double now) {
    const double passed = std::floor((now - origin_) / step_);
    if (!(passed > static_cast<double>(steps_))) return 0;
    const std::uint64_t due = static_cast<std::uint64_t>(passed) - steps_;
    if (due <= longestCatchUp_) return due;
    origin_ += static_cast<double>(due - longestCatchUp_) * step_;
    return longestCatchUp_;
}

double StepClock::nextStepStart() const {
    return origin_ + static_cast<double>(steps_) * step_;
}

FrameLoop::FrameLoop(pond::Application* application, FrameHooks hooks)
    : application_(application), hooks_(std::move(hooks)) {}

void FrameLoop::run() {
    start();
    while (frame()) {}
}

void FrameLoop::start() {
    step_ = pond::Director::getInstance().getAnimationInterval();
    clock_ = StepClock(step_, kLongestCatchUp);
    clock_.restart(hooks_.now());
    stopped_ = false;
}

bool FrameLoop::frame() {
    pond::Director& director = pond::Director::getInstance();
    if (director.isEnded()) return false;
    if (!hooks_.collect(input_)) {
        director.end();
        return false;
    }
    if (!director.isAnimating()) {
        // In the background nothing steps; the return to the foreground arrives this way.
        input_.deliver(application_);
        stopped_ = true;
        if (!director.isAnimating()) hooks_.pause(kIdleWait);
        return true;
    }
    if (stopped_) clock_.restart(hooks_.now());
    stopped_ = false;
    runSteps();
    if (director.isEnded()) return false;
    hooks_.draw();
    hooks_.rest(clock_.nextStepDue() - hooks_.now());
    return !director.isEnded();
}

void FrameLoop::runSteps() {
    pond::Director& director = pond::Director::getInstance();
    for (std::uint64_t due = clock_.due(hooks_.now()); due > 0; --due) {
        input_.deliver(application_, clock_.nextStepStart());
        director.mainLoop(step_);
        clock_.stepped();
        ++steps_;
        if (director.isEnded() || !director.isAnimating()) break;
    }
}

} // namespace shell
