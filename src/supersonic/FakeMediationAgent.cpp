/*
 * Stands in for the ad service with answers set through public fields, and logs each show request.
 * Simulated events go through the base class's posts, so they reach whichever listener is
 * registered when the main thread runs them. Show requests do not consult the availability flags
 * or the capped list; that is left to the caller.
 */
#include "supersonic/FakeMediationAgent.h"

#include <pond/scene/Director.h>

#include <algorithm>

namespace supersonic {

namespace {

// Exact match; with an empty list no placement is capped. Both ad kinds share the one list.
bool listed(const std::vector<std::string>& placements, const std::string& placement) {
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
}

} // namespace

bool FakeMediationAgent::isRewardedVideoPlacementCapped(const std::string& placement) const {
    return listed(cappedPlacements, placement);
}

bool FakeMediationAgent::isInterstitialCapped(const std::string& placement) const {
    return listed(cappedPlacements, placement);
}

void FakeMediationAgent::showRewardedVideo(const std::string& placement) {
    // Logged before the play time is checked, so a request counts even when no events follow.
    videosShown.push_back(placement);
    if (videoSeconds <= 0.f) return;
    // One post per event: each finds the listener registered at its own moment.
    PostRewardedVideoEvent([](RewardedVideoListener& l) { l.onRewardedVideoAdOpen(); });
    PostRewardedVideoEvent([](RewardedVideoListener& l) { l.onVideoStart(); });
    // Keyed per request, so that a second video asked for meanwhile plays in full as well.
    const std::string key = "fake_video_" + std::to_string(videosShown.size());
    // The callback captures the placement by value because it runs after this call has returned.
    // It posts end, reward and close in that order; the first request uses the key "fake_video_1".
    pond::Director::getInstance().getScheduler().schedule(
        [placement](float) {
            PostRewardedVideoEvent([](RewardedVideoListener& l) { l.onVideoEnd(); });
            PostRewardedVideoEvent([placement](RewardedVideoListener& l) {
                l.onRewardedVideoAdRewarded(placement, kRewardName, 1);
            });
            PostRewardedVideoEvent([](RewardedVideoListener& l) { l.onRewardedVideoAdClosed(); });
        },
        this, 0.f, 0, videoSeconds, key);
}

// Unlike a video, an interstitial has no play time: open, success and close are all posted at
// once, whatever videoSeconds says.
void FakeMediationAgent::showInterstitial(const std::string& placement) {
    interstitialsShown.push_back(placement);
    PostInterstitialEvent([](InterstitialListener& l) { l.onInterstitialOpen(); });
    PostInterstitialEvent([](InterstitialListener& l) { l.onInterstitialShowSuccess(); });
    PostInterstitialEvent([](InterstitialListener& l) { l.onInterstitialClose(); });
}

} // namespace supersonic
