#pragma once

#include "supersonic/InterstitialListener.h"

namespace supersonic {

// The interstitial listener installed at launch: once the service is ready it asks for the
// first interstitial to be loaded, so that one can be shown on a later menu visit.
class SupersonicInterstitialListener : public InterstitialListener {
public:
    void onInterstitialInitSuccess() override;
    void onInterstitialLoadFailed(SupersonicError code, const std::string& message) override;
};

} // namespace supersonic
