#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace pond {

class Node;

// Per-frame updates and timed callbacks, keyed by target. Callbacks may schedule and unschedule
// (themselves included) while the scheduler runs: it iterates a snapshot and skips dead entries.
// A node's updates and timers wait while the node does not run its schedules
// (Node::runsSchedules); any target may also be paused here.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = ~0u;

    void scheduleUpdate(Node* target);   // calls target->update(dt) every frame
    void unscheduleUpdate(Node* target);
    // Calls back every `interval` seconds (0: every frame), `repeat` extra times after the first,
    // first after `delay`. Re-scheduling a key of a target replaces its interval.
    void schedule(const Callback& callback, const void* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const Callback& callback, Node* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);   // one frame
    void setTimeScale(float scale) { timeScale_ = scale; }

private:
    struct Timer {
        Callback callback;
        const void* target = nullptr;
        const Node* node = nullptr; // the target, when it is a node
        std::string key;
        float interval = 0.f;
        unsigned repeatsLeft = 0;
        float untilNext = 0.f;
        bool alive = true;
        std::uint64_t id = 0;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        bool alive = true;
    };
    Timer* findTimer(const std::string& key, const void* target);
    bool waits(const void* target, const Node* node) const;

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const void*> pausedTargets_;
    std::uint64_t nextTimerId_ = 1;
    float timeScale_ = 1.f;
    bool updating_ = false;
};

} // namespace pond
