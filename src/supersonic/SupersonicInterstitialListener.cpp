#include "supersonic/SupersonicInterstitialListener.h"

#include "supersonic/MediationAgent.h"

namespace supersonic {

void SupersonicInterstitialListener::onInterstitialInitSuccess() {
    MediationAgent::getInstance().loadInterstitial();
}

// A failed load is not retried: the menu simply finds no interstitial ready.
void SupersonicInterstitialListener::onInterstitialLoadFailed(SupersonicError, const std::string&) {
}

} // namespace supersonic
