/*
 * Counts the run's time down and animates its label; counting leaves the text alone, so show()
 * must follow.
 */
#include "scenes/RunClock.h"

#include "sound/SoundPlayer.h"

#include <pond/actions/Ease.h>
#include <pond/actions/IntervalActions.h>
#include <pond/render/Label.h>

#include <fmt/printf.h>

#include <algorithm>

namespace scenes {

namespace {

constexpr float kPulseScale = 1.35f;
constexpr float kPulseSeconds = 0.1f;

} // namespace

RunClock::RunClock(pond::Label* label) : label_(label) {}

bool RunClock::countDown(float dt) {
    seconds_ = std::max(0.f, seconds_ - dt);
    if (seconds_ <= 0.f) return true;
    // Truncated, so 4.98 counts as 4 and the first tick comes just under five seconds. Time added
    // past that lets the ticks sound again later.
    const int whole = static_cast<int>(seconds_);
    if (whole != lastWholeSecond_) {
        lastWholeSecond_ = whole;
        if (whole <= kWarningSeconds) SoundPlayer::play("timerout");
    }
    return false;
}

void RunClock::show() const {
    label_->setString(fmt::sprintf("%2.2f", seconds_));
}

void RunClock::pulse() const {
    PulseLabel(label_);
}

void PulseLabel(pond::Label* label) {
    // Ends a pulse still running, along with any other action on the label, so two scalings don't
    // compete.
    label->stopAllActions();
    label->setScale(kPulseScale);
    label->runAction(pond::EaseIn::create(pond::ScaleTo::create(kPulseSeconds, 1.f), 2.f));
}

} // namespace scenes
