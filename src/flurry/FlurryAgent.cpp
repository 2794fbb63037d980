#include "flurry/FlurryAgent.h"

#include "platform/Analytics.h"

namespace flurry {

void FlurryAgent::logEvent(const std::string& name) {
    platform::Analytics::shared().logEvent(name);
}

// A timed event is reported when it starts: the sink has no notion of durations.
void FlurryAgent::logEvent(const std::string& name, bool /*timed*/) {
    logEvent(name);
}

void FlurryAgent::logEvent(const std::string& name, const Parameters& parameters) {
    platform::Analytics::shared().logEvent(name, parameters);
}

void FlurryAgent::logEvent(const std::string& name, const Parameters& parameters, bool /*timed*/) {
    logEvent(name, parameters);
}

// The end of a timed event is not a new event; reporting it would count the event twice.
void FlurryAgent::endTimedEvent(const std::string& /*name*/) {}

} // namespace flurry
