/*
 * Advances interval and instant actions by a frame's delta and keeps the list of running actions
 * with their targets. The manager's update() steps each live, unpaused entry whose node runs
 * schedules, and stops the ones that finish. Removing an action only marks its entry dead before
 * stop() is called; purge() erases dead entries once no update is in progress, so the list does
 * not shrink while it is being walked.
 */
#include "pond/scene/Action.h"

#include "pond/scene/ActionManager.h"
#include "pond/scene/Node.h"

#include <algorithm>

namespace pond {

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, which step() treats as finished on the first tick.
    duration_ = std::max(duration, 0.f);
    elapsed_ = 0.f;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first tick restarts the clock but still counts its own dt. With a duration of 0.5 and
    // steps of 0.2, progress runs 0.4, 0.8, then 1.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.f;
    }
    elapsed_ += dt;
    // Testing for a zero duration first avoids dividing by it, and an overshoot is cut to exactly
    // 1.
    const float t = duration_ <= 0.f || elapsed_ >= duration_ ? 1.f : elapsed_ / duration_;
    update(std::max(0.f, t));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so code run from there already finds the action done.
    done_ = true;
    update(1.f);
}

// ---- manager ----

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (target != nullptr) target->hadActions_ = true;
    Entry entry{RefPtr<Action>(action), target, paused, true};
    // Stored before the start call, so the action can already be found or removed while it starts.
    // An entry added during update() lies past that loop's end and gets its first step next frame.
    entries_.push_back(entry);
    action->startWithTarget(target);
}

namespace {

// An action taken off the manager, with its node kept alive until its stop() has run.
struct Removed {
    RefPtr<Action> action;
    RefPtr<Node> target;
};

// stop() runs after the bookkeeping: it may add or remove actions itself (a sequence stopping
// its current action, a restored frame), and an action stopped from inside its own step learns
// of it through its cleared target.
void stopRemoved(const std::vector<Removed>& removed) {
    for (const Removed& entry : removed) entry.action->stop();
}

} // namespace

void ActionManager::removeAction(Action* action) {
    std::vector<Removed> removed;
    for (auto& entry : entries_)
        if (entry.alive && entry.action.get() == action) {
            // Marked dead before stop() runs, so a nested removal skips this entry and cannot stop
            // it twice.
            entry.alive = false;
            removed.push_back({entry.action, entry.target});
            break;
        }
    stopRemoved(removed);
    purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    std::vector<Removed> removed;
    for (auto& entry : entries_)
        if (entry.alive && entry.target == target) {
            entry.alive = false;
            removed.push_back({entry.action, entry.target});
        }
    stopRemoved(removed);
    purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    std::vector<Removed> removed;
    for (auto& entry : entries_)
        if (entry.alive && entry.target == target && entry.action->getTag() == tag) {
            entry.alive = false;
            removed.push_back({entry.action, entry.target});
            break;
        }
    stopRemoved(removed);
    purge();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    std::vector<Removed> removed;
    for (auto& entry : entries_)
        if (entry.alive && entry.target == target && entry.action->getTag() == tag) {
            entry.alive = false;
            removed.push_back({entry.action, entry.target});
        }
    stopRemoved(removed);
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries_)
        if (entry.alive && entry.target == target && entry.action->getTag() == tag)
            return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.alive && e.target == target;
    }));
}

// Used by the node's destructor: no stop() is called and no reference is taken, since the target
// is already going away.
void ActionManager::forgetTarget(const Node* target) {
    for (auto& entry : entries_)
        if (entry.target == target) entry.alive = false;
    purge();
}

void ActionManager::purge() {
    // While update() is indexing the list, dead entries stay in place; it purges them itself at
    // the end.
    if (updating_) return;
    // Moving the dead entries out first: releasing a node may remove more actions.
    std::vector<Entry> dead;
    for (auto& entry : entries_)
        if (!entry.alive) dead.push_back(std::move(entry));
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    dead.clear();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // The count is fixed up front, and entries are reached by index because a step may add actions
    // and reallocate the vector.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        if (!entries_[i].alive || entries_[i].paused || !entries_[i].target->runsSchedules())
            continue;
        const RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        // If the step removed its own action, the entry is dead and stop() has already run.
        if (entries_[i].alive && action->isDone()) {
            entries_[i].alive = false;
            action->stop();
        }
    }
    updating_ = false;
    purge();
}

} // namespace pond
