#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace pond {

// Functions posted from any thread, run on the main thread at the next frame in posting order.
class MainThreadQueue {
public:
    void post(std::function<void()> function);
    void runPending();   // main thread only
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace pond
