/*
 * Runs an inner action again and again, a set number of times or without end. Repeat is an
 * interval whose fraction is cut into repetitions, while RepeatForever has no duration and counts
 * elapsed time in step(). Both finish a round by bringing the inner action to 1, stopping it and
 * starting it anew on the same target. innerRunning_ makes sure a started inner action is stopped
 * once.
 */
#include "pond/actions/ActionGroups.h"

#include "pond/actions/IntervalActions.h"
#include "pond/base/Create.h"
#include "pond/base/Log.h"

#include <algorithm>
#include <string>
#include <cmath>

namespace pond {

namespace {

FiniteTimeAction* orNothing(FiniteTimeAction* action, const char* owner) {
    if (action) return action;
    logWarning(std::string(owner) + ": no action given; it does nothing");
    return DelayTime::create(0.f);
}

} // namespace

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return pond::create<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = orNothing(action, "Repeat");
    times_ = times;
    return initWithDuration(inner_->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = 0;
    // With times 0 the inner action never starts, so update() and stop() must leave it alone.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared before the inner stop(), so a nested call to this method does not stop the inner
        // action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!innerRunning_ || target_ == nullptr) return;
    const float length = inner_->getDuration();
    if (length <= 0.f) {
        // An inner action of no duration: every repetition happens now, the last one included.
        while (finished_ + 1 < times_)
            if (!finishRepetition()) return;
        inner_->update(1.f);
        if (target_ == nullptr) return;
        // The last repetition is over, so later updates return at once and stop() does not stop
        // the inner action again.
        innerRunning_ = false;
        inner_->stop();
        return;
    }
    const double repetitions = double(t) * times_;   // double: boundaries land on whole numbers
    const double passed = std::clamp(std::floor(repetitions), 0.0, double(times_));
    // The last repetition ends with the repeat (in stop()), like the last action of a sequence.
    while (finished_ + 1 < times_ && finished_ < passed)
        if (!finishRepetition()) return;
    // With 3 times and t = 0.5, repetitions is 1.5: one round is finished and the inner action
    // gets 0.5. At t = 1 two rounds are finished and the third gets 1.
    inner_->update(t == 1.f ? 1.f : float(repetitions - finished_));
}

bool Repeat::finishRepetition() {
    inner_->update(1.f);
    // The inner update may run outside code that stops this action and clears target_; the false
    // result tells the caller to leave at once.
    if (target_ == nullptr) return false;
    inner_->stop();
    ++finished_;
    inner_->startWithTarget(target_);
    return true;
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return pond::create<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    inner_ = orNothing(action, "RepeatForever");
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!innerRunning_ || target_ == nullptr) return;
    const double length = inner_->getDuration();
    if (length <= 0.0) {
        // An inner action of no length runs once per step, since dividing by its length is
        // impossible.
        restartInner();
        return;
    }
    elapsed_ += dt;
    const double periods = std::floor(elapsed_ / length);
    // A long pause with a short inner action could ask for a huge number of rounds, so one step
    // runs at most kMaxPeriodsPerStep.
    const int crossed = periods > kMaxPeriodsPerStep ? kMaxPeriodsPerStep : int(periods);
    for (int i = 0; i < crossed; ++i)
        if (!restartInner()) return;
    // With length 0.5, elapsed 0.3 and dt 0.9, the sum of 1.2 holds two full rounds; 0.2 remains
    // and the inner action gets 0.4.
    elapsed_ = std::fmod(elapsed_, length);   // also drops the periods beyond the cap
    inner_->update(float(elapsed_ / length));
}

bool RepeatForever::restartInner() {
    inner_->update(1.f);
    if (target_ == nullptr) return false;
    inner_->stop();
    inner_->startWithTarget(target_);
    return true;
}

} // namespace pond
