#pragma once

#include "supersonic/RewardedVideoListener.h"

#include <string>

namespace supersonic {

// Hears the interstitial events of the ad service, on the main thread; empty by default.
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;

    virtual void onInterstitialInitSuccess() {}
    virtual void onInterstitialInitFailed(SupersonicError /*code*/,
                                          const std::string& /*message*/) {}
    virtual void onInterstitialReady() {}
    virtual void onInterstitialLoadFailed(SupersonicError /*code*/,
                                          const std::string& /*message*/) {}
    virtual void onInterstitialOpen() {}
    virtual void onInterstitialClose() {}
    virtual void onInterstitialShowSuccess() {}
    virtual void onInterstitialShowFailed(SupersonicError /*code*/,
                                          const std::string& /*message*/) {}
    virtual void onInterstitialClick() {}
};

} // namespace supersonic
