#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/Action.h"

namespace pond {

// Easing curves over the elapsed fraction: 0 maps to 0 and 1 to exactly 1. Back and elastic
// curves leave 0..1 on the way (that is their overshoot).
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;
float easeIn(float t, float rate);      // t^rate
float easeOut(float t, float rate);     // t^(1/rate)
float easeInOut(float t, float rate);   // easeIn on the first half, mirrored on the second
float easeBackIn(float t);              // pulls back below 0 before going
float easeBackOut(float t);             // overshoots 1, then settles
float easeBounceOut(float t);           // bounces on 1 like a dropped ball
float easeElasticOut(float t, float period = kElasticPeriod);   // springs around 1

// Runs another action with its elapsed fraction bent by a curve. The inner action must not run
// anywhere else at the same time.
class ActionEase : public ActionInterval {
public:
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithAction(FiniteTimeAction* action);   // a null action becomes a no-op
    virtual float ease(float t) const = 0;

    RefPtr<FiniteTimeAction> inner_;
};

// Starts slowly: easeIn with a rate (1 is linear).
class EaseIn : public ActionEase {
    friend Creator;

public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    EaseIn* clone() const override;

protected:
    EaseIn() = default;
    bool init(FiniteTimeAction* action, float rate);
    float ease(float t) const override { return easeIn(t, rate_); }

private:
    float rate_ = 1.f;
};

// Ends slowly: easeOut with a rate (1 is linear).
class EaseOut : public ActionEase {
    friend Creator;

public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    EaseOut* clone() const override;

protected:
    EaseOut() = default;
    bool init(FiniteTimeAction* action, float rate);
    float ease(float t) const override { return easeOut(t, rate_); }

private:
    float rate_ = 1.f;
};

// Starts and ends slowly.
class EaseInOut : public ActionEase {
    friend Creator;

public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);
    EaseInOut* clone() const override;

protected:
    EaseInOut() = default;
    bool init(FiniteTimeAction* action, float rate);
    float ease(float t) const override { return easeInOut(t, rate_); }

private:
    float rate_ = 1.f;
};

// Backs up a little before going.
class EaseBackIn : public ActionEase {
    friend Creator;

public:
    static EaseBackIn* create(FiniteTimeAction* action);
    EaseBackIn* clone() const override;

protected:
    EaseBackIn() = default;
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    float ease(float t) const override { return easeBackIn(t); }
};

// Goes a little past the end and comes back.
class EaseBackOut : public ActionEase {
    friend Creator;

public:
    static EaseBackOut* create(FiniteTimeAction* action);
    EaseBackOut* clone() const override;

protected:
    EaseBackOut() = default;
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    float ease(float t) const override { return easeBackOut(t); }
};

// Arrives with bounces.
class EaseBounceOut : public ActionEase {
    friend Creator;

public:
    static EaseBounceOut* create(FiniteTimeAction* action);
    EaseBounceOut* clone() const override;

protected:
    EaseBounceOut() = default;
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    float ease(float t) const override { return easeBounceOut(t); }
};

// Arrives springing around the end, with a period in fractions of the duration.
class EaseElasticOut : public ActionEase {
    friend Creator;

public:
    static EaseElasticOut* create(FiniteTimeAction* action, float period = kElasticPeriod);
    EaseElasticOut* clone() const override;

protected:
    EaseElasticOut() = default;
    bool init(FiniteTimeAction* action, float period);
    float ease(float t) const override { return easeElasticOut(t, period_); }

private:
    float period_ = kElasticPeriod;
};

} // namespace pond
