#pragma once

#include "supersonic/MediationAgent.h"

#include <pond/jni/JniHelper.h>

#include <string>

namespace supersonic::details {

// The agent over the app's Java ad wrapper, reached through pond's Java bridge. Without the
// wrapper (no VM, no class, no instance, a missing method) every query says there is no ad and
// every placement is capped, and show requests do nothing.
class AndroidMediationAgent : public MediationAgent {
public:
    static constexpr const char* kWrapperClass = "com/morvelan/SupersonicWrapper";

    // Fetches the wrapper object through the class's static "getInstance".
    explicit AndroidMediationAgent(const std::string& wrapperClass = kWrapperClass);

    bool isInitialized() const override;
    bool isRewardedVideoAvailable() const override;
    bool isRewardedVideoPlacementCapped(const std::string& placement) const override;
    void showRewardedVideo(const std::string& placement) override;
    bool isInterstitialReady() const override;
    bool isInterstitialCapped(const std::string& placement) const override;
    void loadInterstitial() override;
    void showInterstitial(const std::string& placement) override;

    bool hasWrapper() const { return static_cast<bool>(wrapper_); }

private:
    bool ask(const char* method, bool fallback) const;
    bool ask(const char* method, const std::string& placement, bool fallback) const;

    pond::jni::GlobalRef wrapper_;
};

} // namespace supersonic::details
