#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/Action.h"

#include <concepts>
#include <cstddef>
#include <vector>

namespace pond {

// Runs actions one after the other. Each starts when the one before it ends, at that moment
// within the frame: one long step runs every action it passes to its end (update(1), then
// stop()), and instant actions fire exactly once, in order. Null entries are skipped.
class Sequence : public ActionInterval {
    friend Creator;

public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <std::convertible_to<FiniteTimeAction*>... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    void finishCurrent();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;   // start time of each action within the sequence
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions together; it lasts as long as the longest. Shorter ones end (update(1), then
// stop()) at their own moment. Null entries are skipped.
class Spawn : public ActionInterval {
    friend Creator;

public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <std::convertible_to<FiniteTimeAction*>... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
};

// Runs an action a number of times; each repetition restarts it (so a MoveBy goes on from where
// the last one ended). A long step runs every repetition it passes.
class Repeat : public ActionInterval {
    friend Creator;

public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);

private:
    bool finishRepetition();   // false when that stopped this action

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned finished_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again until stopped. A step that covers several periods runs each
// of them (a CallFunc inside fires once per period crossed), up to kMaxPeriodsPerStep; an inner
// action of no duration runs once per step.
class RepeatForever : public Action {
    friend Creator;

public:
    static constexpr int kMaxPeriodsPerStep = 1000;

    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    RepeatForever() = default;
    bool init(FiniteTimeAction* action);

private:
    bool restartInner();   // false when finishing the period stopped this action

    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0.0;   // within the current period
    bool innerRunning_ = false;
};

} // namespace pond
