/*
 * Passes each event to the installed sink, or drops it when there is none.
 */
#include "platform/Analytics.h"

namespace platform {

Analytics& Analytics::shared() {
    static Analytics analytics;
    return analytics;
}

void Analytics::logEvent(const std::string& event, const Params& params) const {
    if (sink_) sink_(event, params);
}

} // namespace platform
