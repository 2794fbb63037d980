#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// Where the game reports what players do. The device's analytics service is inert here; an
// activity layer may install a sink (the desktop shell writes the events to a log).
class Analytics {
public:
    using Params = std::map<std::string, std::string>;
    using Sink = std::function<void(const std::string& event, const Params& params)>;

    static Analytics& shared();
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void logEvent(const std::string& event, const Params& params = {}) const;

private:
    Analytics() = default;
    Sink sink_;
};

} // namespace platform
