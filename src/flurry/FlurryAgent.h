#pragma once

#include <map>
#include <string>

namespace flurry {

// The screens' analytics calls: every event the game reports goes through here, the event's
// name and its parameters, e.g. FlurryAgent::logEvent("shop_open", {{"source", "revive"}}).
// There is no analytics service on this platform; every event goes to platform::Analytics,
// whose sink (the desktop shell's --analytics-log) may record it.
class FlurryAgent {
public:
    using Parameters = std::map<std::string, std::string>;

    FlurryAgent() = delete;

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, bool timed);
    static void logEvent(const std::string& name, const Parameters& parameters);
    static void logEvent(const std::string& name, const Parameters& parameters, bool timed);
    static void endTimedEvent(const std::string& name);
};

} // namespace flurry
