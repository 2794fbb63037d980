/*
 * Runs per-frame node updates and keyed timers from one update() call, with the time step first
 * multiplied by the time scale. Cancelling marks an entry dead, and dead entries are erased only
 * when no pass is running, so indices stay valid while callbacks schedule and cancel. Paused
 * targets and nodes that do not run their schedules are passed over, which leaves their timers'
 * countdowns where they were.
 */
#include "pond/scene/Scheduler.h"

#include "pond/scene/Node.h"

#include <algorithm>

namespace pond {

void Scheduler::scheduleUpdate(Node* target) {
    target->hadSchedules_ = true;
    for (auto& entry : updates_)
        if (entry.target == target && entry.alive) return;
    // A dead entry is not revived; a new one is appended. If that happens during update(), it lies
    // past the count taken at the start and first runs next frame.
    updates_.push_back({target, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& entry : updates_)
        if (entry.target == target) entry.alive = false;
    if (!updating_) std::erase_if(updates_, [](const UpdateEntry& e) { return !e.alive; });
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto& timer : timers_)
        if (timer.alive && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, const void* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    // For a live timer with this key and target only the interval changes; its callback, repeats
    // and current countdown stay.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    Timer timer;
    timer.callback = callback;
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.f, interval);
    // Counts the calls after the first: a repeat of 2 goes 2, 1, 0 and gives three calls.
    timer.repeatsLeft = repeat;
    timer.untilNext = delay > 0.f ? delay : timer.interval;
    timer.id = nextTimerId_++;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, Node* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    target->hadSchedules_ = true;
    schedule(callback, static_cast<const void*>(target), interval, repeat, delay, key);
    // The node is kept so that waits() can ask it whether its schedules run.
    if (Timer* timer = findTimer(key, target)) timer->node = target;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    // Only marked here; findTimer() skips dead timers, so the key can be scheduled again at once.
    if (Timer* timer = findTimer(key, target)) timer->alive = false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_)
        if (timer.target == target) timer.alive = false;
    for (auto& entry : updates_)
        if (entry.target == target) entry.alive = false;
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
        std::erase_if(updates_, [](const UpdateEntry& e) { return !e.alive; });
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.alive && t.target == target && t.key == key;
    });
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    if (!pausedTargets_.empty()) pausedTargets_.erase(target);
}

bool Scheduler::waits(const void* target, const Node* node) const {
    if (node != nullptr && !node->runsSchedules()) return true;
    return !pausedTargets_.empty() && pausedTargets_.contains(target);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Per-frame updates first, over the entries present at the start of the frame.
    for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
        // Copied because the node's update may schedule others and reallocate the vector.
        const UpdateEntry entry = updates_[i];
        if (entry.alive && !waits(entry.target, entry.target)) entry.target->update(dt);
    }
    // Timers: a long frame fires a repeating timer once per elapsed interval.
    for (std::size_t i = 0, n = timers_.size(); i < n; ++i) {
        // The alive test comes first, so the node of a cancelled timer is not touched.
        if (!timers_[i].alive || waits(timers_[i].target, timers_[i].node)) continue;
        timers_[i].untilNext -= dt;
        // With interval 0.5, 0.5 left and a step of 1.2, the countdown goes to -0.7, -0.2 and 0.3,
        // giving two calls. A callback that cancels its own timer ends the loop.
        while (timers_[i].alive && timers_[i].untilNext <= 0.f) {
            const Callback callback = timers_[i].callback;   // the vector may grow while it runs
            const float elapsed = timers_[i].interval > 0.f ? timers_[i].interval : dt;
            // The last call marks the timer dead before running the callback, so the callback can
            // schedule the same key anew.
            if (timers_[i].repeatsLeft == 0) timers_[i].alive = false;
            else if (timers_[i].repeatsLeft != kRepeatForever) --timers_[i].repeatsLeft;
            callback(elapsed);
            // Without an interval the countdown would never rise above zero and the loop would not
            // end, so such a timer fires once per frame.
            if (timers_[i].interval <= 0.f) {
                timers_[i].untilNext = 0.f;
                break;
            }
            timers_[i].untilNext += timers_[i].interval;
        }
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return !t.alive; });
    std::erase_if(updates_, [](const UpdateEntry& e) { return !e.alive; });
}

} // namespace pond
