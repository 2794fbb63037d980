/*
 * Answers the game's ad queries by calling methods of one Java object, fetched at construction and
 * held in wrapper_ for the agent's lifetime. Queries go through the two ask overloads and requests
 * straight to callVoid; without a wrapper, requests are skipped and queries return their fallback.
 */
#include "supersonic/AndroidMediationAgent.h"

namespace supersonic::details {

using pond::jni::JniHelper;

// The signature is built from the class name: "a/B" gives "()La/B;", a method without arguments
// that returns that class. The temporary strings behind c_str() live until the call has returned.
AndroidMediationAgent::AndroidMediationAgent(const std::string& wrapperClass)
    : wrapper_(JniHelper::callStaticObject(wrapperClass.c_str(), "getInstance",
                                           ("()L" + wrapperClass + ";").c_str())) {}

// The signatures follow from the arguments: "()Z" without one, "(Ljava/lang/String;)Z" with
// a placement, "()V" and "(Ljava/lang/String;)V" for the show requests.
bool AndroidMediationAgent::ask(const char* method, bool fallback) const {
    if (!wrapper_) return fallback;
    // An empty result from the bridge turns into the fallback, the same answer as having no
    // wrapper.
    return JniHelper::callBool(wrapper_.get(), method).value_or(fallback);
}

bool AndroidMediationAgent::ask(const char* method, const std::string& placement,
                                bool fallback) const {
    if (!wrapper_) return fallback;
    return JniHelper::callBool(wrapper_.get(), method, placement).value_or(fallback);
}

bool AndroidMediationAgent::isInitialized() const {
    return ask("isInitialized", false);
}

bool AndroidMediationAgent::isRewardedVideoAvailable() const {
    return ask("isRewardedVideoAvailable", false);
}

// The fallback is true here, whereas the availability queries use false: both then mean that no ad
// can be offered.
bool AndroidMediationAgent::isRewardedVideoPlacementCapped(const std::string& placement) const {
    return ask("isRewardedVideoPlacementCapped", placement, true);
}

void AndroidMediationAgent::showRewardedVideo(const std::string& placement) {
    if (wrapper_) JniHelper::callVoid(wrapper_.get(), "showRewardedVideo", placement);
}

bool AndroidMediationAgent::isInterstitialReady() const {
    return ask("isInterstitialReady", false);
}

// The Java method has a longer name than this one; the string must match the Java side.
bool AndroidMediationAgent::isInterstitialCapped(const std::string& placement) const {
    return ask("isInterstitialPlacementCapped", placement, true);
}

void AndroidMediationAgent::loadInterstitial() {
    if (wrapper_) JniHelper::callVoid(wrapper_.get(), "loadInterstitial");
}

void AndroidMediationAgent::showInterstitial(const std::string& placement) {
    if (wrapper_) JniHelper::callVoid(wrapper_.get(), "showInterstitial", placement);
}

} // namespace supersonic::details
