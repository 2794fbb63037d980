#pragma once

#include "supersonic/InterstitialListener.h"
#include "supersonic/RewardedVideoListener.h"

#include <functional>
#include <string>

namespace supersonic {

// The ad service as the game sees it: queries and show requests for rewarded videos and
// interstitials, and the one listener of each kind that hears the service's events at the
// moment they arrive on the main thread. A listener is not owned; whoever registers itself
// resets it to null when it goes.
class MediationAgent {
public:
    static constexpr const char* kRewardedVideoPlacement = "DefaultRewardedVideo";
    static constexpr const char* kInterstitialPlacement = "DefaultInterstitial";

    // The agent in force: the one installed, else the process-wide agent over the Java side,
    // built on first use and never destroyed.
    static MediationAgent& getInstance();
    // Replaces the agent in force (a stand-in for demos and tests); null brings back the Java
    // side's. The listeners registered so far move over to the new agent.
    static void install(MediationAgent* agent);

    // An installed agent that goes hands the Java side's back its listeners.
    virtual ~MediationAgent();

    void setRewardedVideoListener(RewardedVideoListener* listener) { rewardedVideo_ = listener; }
    RewardedVideoListener* getRewardedVideoListener() const { return rewardedVideo_; }
    void setInterstitialListener(InterstitialListener* listener) { interstitial_ = listener; }
    InterstitialListener* getInterstitialListener() const { return interstitial_; }

    virtual bool isInitialized() const = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual bool isRewardedVideoPlacementCapped(const std::string& placement) const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isInterstitialCapped(const std::string& placement) const = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial(const std::string& placement) = 0;

    // Whether a rewarded video can be offered now: one is available and the placement
    // "DefaultRewardedVideo" is not capped.
    bool canOfferRewardedVideo() const;

    // Hand an event to the listener of its kind on the main thread at its next frame, as the
    // listener registered then finds it (none: the event is dropped). Callable from any thread.
    static void PostRewardedVideoEvent(std::function<void(RewardedVideoListener&)> event);
    static void PostInterstitialEvent(std::function<void(InterstitialListener&)> event);

private:
    RewardedVideoListener* rewardedVideo_ = nullptr;
    InterstitialListener* interstitial_ = nullptr;
};

} // namespace supersonic
