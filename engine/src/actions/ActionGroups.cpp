/*
 * Runs finite-time actions as one interval, either one after another or all at once. Both groups
 * drop null entries, derive their duration from the children, and turn the group's fraction into
 * seconds and then into each child's own fraction. A child is started, updated and stopped by its
 * group, and a flag records whether it still needs stopping. An update may stop the group itself,
 * so the loops check target_ again before going on.
 */
#include "pond/actions/ActionGroups.h"

#include "pond/base/Create.h"
#include "pond/base/Log.h"

#include <algorithm>
#include <string>

namespace pond {

namespace {

std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                                   const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action)
            kept.emplace_back(action);
        else
            logWarning(std::string(owner) + ": skipped a null action");
    }
    return kept;
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions)
        copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return copies;
}

} // namespace

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return pond::create<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = withoutNulls(actions, "Sequence");
    float total = 0.f;
    for (const auto& action : actions_) {
        // Start times are running sums: children of 1 s and 2 s get starts 0 and 1, and a total of
        // 3.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const { return create(clones(actions_)); }

void Sequence::startWithTarget(Node* target) {
    // No child starts here; the first update starts the first one.
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        // Cleared before the call, so a nested stop() cannot stop the same child twice.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t * getDuration();
    // One large step can pass several children; each passed one still gets its start, a final
    // update(1) and its stop, in order.
    while (target_ != nullptr && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;   // at its moment: a MoveTo starts from where the last one left
            action->startWithTarget(target_);
        }
        const float length = action->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // The last one ends with the sequence (in stop()), so that eased fractions past 1 reach
        // it; actions of no duration are over as soon as they are reached.
        if (length > 0.f && (last || time < starts_[current_] + length)) {
            // With children of 1 s and 2 s, t = 0.5 is 1.5 s, so the second gets (1.5 - 1) / 2 =
            // 0.25. At t = 1 the last gets exactly 1, free of rounding error.
            action->update(last && t == 1.f ? 1.f : (time - starts_[current_]) / length);
            return;
        }
        action->update(1.f);
        // A null target now means that update stopped this sequence (RemoveSelf, a call).
        if (target_ != nullptr) finishCurrent();
    }
}

void Sequence::finishCurrent() {
    currentStarted_ = false;
    actions_[current_]->stop();
    ++current_;
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return pond::create<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = withoutNulls(actions, "Spawn");
    // One flag per child, by the same index as actions_.
    running_.assign(actions_.size(), false);
    float longest = 0.f;
    for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(clones(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (running_[i]) {
            running_[i] = false;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * getDuration();
    for (std::size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float length = action->getDuration();
        // These take t unchanged, so eased values past 1 reach them too.
        if (length > 0.f && length >= getDuration()) {
            action->update(t);   // the longest end with the spawn, in stop()
        } else if (length > 0.f && time < length) {
            action->update(time / length);
        } else {
            // With children of 1 s and 2 s, t = 0.75 is 1.5 s: the first ends here, while the
            // second gets 0.75.
            action->update(1.f);
            if (target_ == nullptr) return;   // that update stopped this spawn
            running_[i] = false;
            action->stop();
        }
    }
}

} // namespace pond
