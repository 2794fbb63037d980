#pragma once

#include <pond/base/Create.h>
#include <pond/base/RefPtr.h>
#include <pond/scene/Action.h>

#include <vector>

namespace testing {

// An interval action the way a game writes one (its own update(t)): it records the fractions it
// receives and its start and stop calls, so that containers and eases can be watched from inside.
class ActionProbe : public pond::ActionInterval {
    friend pond::Creator;

public:
    static ActionProbe* create(float duration) { return pond::create<ActionProbe>(duration); }
    ActionProbe* clone() const override { return create(getDuration()); }

    void startWithTarget(pond::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    void update(float t) override { fractions.push_back(t); }

    float last() const { return fractions.empty() ? -1.f : fractions.back(); }

    std::vector<float> fractions;
    int starts = 0;
    int stops = 0;

protected:
    ActionProbe() = default;
    bool init(float duration) { return initWithDuration(duration); }
};

// Keeps probes alive after the actions that held them are done and gone, so tests can read them.
class ProbeKeeper {
protected:
    ActionProbe* probe(float duration) {
        kept_.emplace_back(ActionProbe::create(duration));
        return kept_.back().get();
    }

private:
    std::vector<pond::RefPtr<ActionProbe>> kept_;
};

} // namespace testing
