#pragma once

#include "pond/base/Ref.h"

namespace pond {

class Node;

// Something that changes a node over time. The action manager steps it once per frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0;   // a fresh, autoreleased copy

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a duration; `update(t)` gets the elapsed fraction 0..1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    virtual void update(float t) = 0;

protected:
    float duration_ = 0.f;
};

// Runs over its duration; the last step always receives exactly 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);

private:
    float elapsed_ = 0.f;
    bool firstTick_ = true;
};

// Happens at once: one update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

} // namespace pond
