#pragma once

#include <string>

namespace supersonic {

// The ad service's integer error code, passed on as the service gave it.
using SupersonicError = int;

// Hears the rewarded-video events of the ad service, on the main thread. Every operation does
// nothing unless overridden: a dialog that offers a video overrides the ones it acts on.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    virtual void onRewardedVideoInitSuccess() {}
    virtual void onRewardedVideoInitFail(SupersonicError /*code*/, const std::string& /*message*/) {
    }
    virtual void onRewardedVideoAdOpen() {}
    virtual void onRewardedVideoAdClosed() {}
    virtual void onVideoAvailabilityChanged(bool /*available*/) {}
    virtual void onVideoStart() {}
    virtual void onVideoEnd() {}
    virtual void onRewardedVideoAdRewarded(const std::string& /*placement*/,
                                           const std::string& /*rewardName*/, int /*amount*/) {}
    virtual void onRewardedVideoShowFail(SupersonicError /*code*/, const std::string& /*message*/) {
    }
};

} // namespace supersonic
