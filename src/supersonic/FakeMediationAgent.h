#pragma once

#include "supersonic/MediationAgent.h"

#include <string>
#include <vector>

namespace supersonic {

// An ad service of the game's own, for demos and tests where there is no Java side: it answers
// with the availability it is given and records every show request. With a positive play time
// a shown video plays by itself: it opens, and after that much game time it rewards and closes
// through the same main-thread path as the real service's events.
class FakeMediationAgent : public MediationAgent {
public:
    static constexpr const char* kRewardName = "frogbucks";

    bool isInitialized() const override { return true; }
    bool isRewardedVideoAvailable() const override { return videoAvailable; }
    bool isRewardedVideoPlacementCapped(const std::string& placement) const override;
    void showRewardedVideo(const std::string& placement) override;
    bool isInterstitialReady() const override { return interstitialReady; }
    bool isInterstitialCapped(const std::string& placement) const override;
    void loadInterstitial() override { ++interstitialLoads; }
    void showInterstitial(const std::string& placement) override;

    bool videoAvailable = true;
    bool interstitialReady = true;
    std::vector<std::string> cappedPlacements;
    float videoSeconds = 0.f; // 0: a shown video waits for the test to act
    std::vector<std::string> videosShown;
    std::vector<std::string> interstitialsShown;
    int interstitialLoads = 0;
};

} // namespace supersonic
