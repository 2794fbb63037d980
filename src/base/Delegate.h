#pragma once

#include <cstdint>
#include <functional>
#include <map>

// Multicast callback: the game's change notifications (profile, achievements, language,
// buttons) go through it. Listeners are kept under increasing ids and called in id order,
// from a snapshot, so a listener may add or remove listeners while it is being called.
template <class... Args> class Delegate {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the listener's id (the first is 1); keep it to remove the listener later.
    int operator+=(const Listener& listener) {
        listeners_.emplace(++lastId_, listener);
        return static_cast<int>(lastId_);
    }

    // An id that is not registered is ignored.
    void operator-=(int id) { listeners_.erase(static_cast<std::uint32_t>(id)); }
    // Every listener goes; ids are not reused.
    void removeAll() { listeners_.clear(); }

    // Listeners added meanwhile are first called at the next notification; listeners removed
    // meanwhile are still called this time if they come later. An empty listener throws
    // std::bad_function_call.
    void operator()(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) {
            const Listener call = listener;
            call(args...);
        }
    }

private:
    std::map<std::uint32_t, Listener> listeners_;
    std::uint32_t lastId_ = 0;
};
