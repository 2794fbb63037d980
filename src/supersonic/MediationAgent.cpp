/*
 * Chooses which ad agent the game talks to and carries ad events to the listeners on the main
 * thread. `installed` overrides the lazily built Java agent; install moves the listeners across,
 * and the destructor undoes an installation.
 */
#include "supersonic/MediationAgent.h"

#include "supersonic/AndroidMediationAgent.h"

#include <pond/scene/Director.h>

namespace supersonic {

namespace {

// Not owned; null means the Java side is in force.
MediationAgent* installed = nullptr;

// Never destroyed: ad events may still be posted while the process ends.
MediationAgent& javaSide() {
    static details::AndroidMediationAgent* const agent = new details::AndroidMediationAgent;
    return *agent;
}

} // namespace

MediationAgent& MediationAgent::getInstance() {
    return installed ? *installed : javaSide();
}

void MediationAgent::install(MediationAgent* agent) {
    // Taken before `installed` changes, since getInstance depends on it.
    MediationAgent& previous = getInstance();
    MediationAgent& next = agent ? *agent : javaSide();
    next.setRewardedVideoListener(previous.getRewardedVideoListener());
    next.setInterstitialListener(previous.getInterstitialListener());
    installed = agent;
}

MediationAgent::~MediationAgent() {
    // The derived part is already gone here, but install only reads the listener pointers, which
    // belong to this base class.
    if (installed == this) install(nullptr);
}

bool MediationAgent::canOfferRewardedVideo() const {
    return isRewardedVideoAvailable() && !isRewardedVideoPlacementCapped(kRewardedVideoPlacement);
}

// The agent and its listener are looked up inside the posted task, so an event posted before an
// install still reaches the listener in force when it runs.
void MediationAgent::PostRewardedVideoEvent(std::function<void(RewardedVideoListener&)> event) {
    pond::Director::getInstance().getMainThreadQueue().post([event = std::move(event)] {
        if (RewardedVideoListener* listener = getInstance().getRewardedVideoListener())
            event(*listener);
    });
}

void MediationAgent::PostInterstitialEvent(std::function<void(InterstitialListener&)> event) {
    pond::Director::getInstance().getMainThreadQueue().post([event = std::move(event)] {
        if (InterstitialListener* listener = getInstance().getInterstitialListener())
            event(*listener);
    });
}

} // namespace supersonic
