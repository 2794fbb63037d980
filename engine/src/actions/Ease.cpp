/*
 * Bends the progress of another action along a curve. The free functions map a fraction to an
 * eased one, and each ease class passes its own result on to the inner action through
 * ActionEase::update(). Starting and stopping are forwarded as well, so the inner action runs on
 * the same target and for the same duration. Rates and periods are checked once in init(), while
 * the curves guard themselves again for direct callers.
 */
#include "pond/actions/Ease.h"

#include "pond/actions/IntervalActions.h"
#include "pond/base/Create.h"
#include "pond/base/Log.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace pond {

namespace {

// The curves return 0 and 1 untouched, since rounding could leave them slightly off, and the
// interval actions land exactly on their end value just when t == 1.
bool isEnd(float t) { return t == 0.f || t == 1.f; }

// NaN fails the comparison too, so it also gives the fallback.
float positiveOr(float value, float fallback) { return value > 0.f ? value : fallback; }

// Rates and periods must be positive; anything else falls back to the plain curve.
float checked(float value, float fallback, const char* owner) {
    if (value > 0.f) return value;
    char line[96];
    // snprintf cuts a text that is too long for the buffer and still ends it with a zero.
    std::snprintf(line, sizeof line, "%s: %g is not positive; using %g", owner, double(value),
                  double(fallback));
    logWarning(line);
    return fallback;
}

} // namespace

// ---- curves ----

float easeIn(float t, float rate) { return isEnd(t) ? t : std::pow(t, positiveOr(rate, 1.f)); }

float easeOut(float t, float rate) {
    return isEnd(t) ? t : std::pow(t, 1.f / positiveOr(rate, 1.f));
}

// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t =
// 0.75 gives 1 - 0.125 = 0.875.
float easeInOut(float t, float rate) {
    if (isEnd(t)) return t;
    rate = positiveOr(rate, 1.f);
    const float twice = t * 2.f;
    if (twice < 1.f) return 0.5f * std::pow(twice, rate);
    return 1.f - 0.5f * std::pow(2.f - twice, rate);
}

float easeBackIn(float t) {
    if (isEnd(t)) return t;
    // With a positive kBackOvershoot k the bracket is negative while t < k / (k + 1), so the
    // action first moves backwards, below 0.
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

// Mirror image of easeBackIn: the result equals 1 - easeBackIn(1 - t), so it runs past 1 before
// settling.
float easeBackOut(float t) {
    if (isEnd(t)) return t;
    const float u = t - 1.f;
    return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
}

float easeBounceOut(float t) {
    if (isEnd(t)) return t;
    // Four parabolas, each bounce lower and shorter than the one before.
    constexpr float kSpan = 2.75f;
    // The square of kSpan, which makes the first parabola reach 1 at t = 1 / 2.75. The later ones
    // also meet at 1: the second is 0.5 / 2.75 wide on either side, adding 0.25 to its low point
    // of 0.75.
    constexpr float kSteep = 7.5625f;
    if (t < 1.f / kSpan) return kSteep * t * t;
    if (t < 2.f / kSpan) {
        t -= 1.5f / kSpan;
        return kSteep * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kSteep * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kSteep * t * t + 0.984375f;
}

float easeElasticOut(float t, float period) {
    if (isEnd(t)) return t;
    period = positiveOr(period, kElasticPeriod);
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from -1 + 1 = 0.
    const float shift = period / 4.f;
    const float angle = (t - shift) * 2.f * std::numbers::pi_v<float> / period;
    // The swing shrinks to 2^-10, about 0.001, near the end; the isEnd() test removes that last
    // remainder.
    return std::pow(2.f, -10.f * t) * std::sin(angle) + 1.f;
}

// ---- ActionEase ----

bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (action == nullptr) {
        logWarning("ease: no action given; it does nothing");
        // A delay of no length takes the empty place, so the other methods can use inner_ without
        // a null test.
        action = DelayTime::create(0.f);
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The eased value may lie outside 0..1 for the back and elastic curves, so inner actions have to
// cope with that.
void ActionEase::update(float t) { inner_->update(ease(t)); }

namespace {

// An action keeps the state of its run, so a cloned ease gets its own copy of the inner action
// instead of sharing it. The cast relies on clone() returning an action of the same kind.
FiniteTimeAction* innerClone(const FiniteTimeAction* inner) {
    return static_cast<FiniteTimeAction*>(inner->clone());
}

} // namespace

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    return pond::create<EaseIn>(action, rate);
}
bool EaseIn::init(FiniteTimeAction* action, float rate) {
    rate_ = checked(rate, 1.f, "EaseIn");
    return initWithAction(action);
}
// rate_ has already passed checked(), so cloning does not repeat the warning.
EaseIn* EaseIn::clone() const { return create(innerClone(inner_.get()), rate_); }

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    return pond::create<EaseOut>(action, rate);
}
bool EaseOut::init(FiniteTimeAction* action, float rate) {
    rate_ = checked(rate, 1.f, "EaseOut");
    return initWithAction(action);
}
EaseOut* EaseOut::clone() const { return create(innerClone(inner_.get()), rate_); }

EaseInOut* EaseInOut::create(FiniteTimeAction* action, float rate) {
    return pond::create<EaseInOut>(action, rate);
}
bool EaseInOut::init(FiniteTimeAction* action, float rate) {
    rate_ = checked(rate, 1.f, "EaseInOut");
    return initWithAction(action);
}
EaseInOut* EaseInOut::clone() const { return create(innerClone(inner_.get()), rate_); }

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
    return pond::create<EaseBackIn>(action);
}
EaseBackIn* EaseBackIn::clone() const { return create(innerClone(inner_.get())); }

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
    return pond::create<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const { return create(innerClone(inner_.get())); }

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) {
    return pond::create<EaseBounceOut>(action);
}
EaseBounceOut* EaseBounceOut::clone() const { return create(innerClone(inner_.get())); }

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    return pond::create<EaseElasticOut>(action, period);
}
bool EaseElasticOut::init(FiniteTimeAction* action, float period) {
    period_ = checked(period, kElasticPeriod, "EaseElasticOut");
    return initWithAction(action);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(innerClone(inner_.get()), period_); }

} // namespace pond
