// The ad wrapper's native methods: the Java side calls them on its own threads. Each copies
// its arguments there and leaves everything else to the main thread (MediationAgent's posts).
#include "supersonic/MediationAgent.h"

#include <pond/jni/JniHelper.h>

#include <jni.h>

#include <string>

namespace {

using supersonic::InterstitialListener;
using supersonic::MediationAgent;
using supersonic::RewardedVideoListener;

// Must run on the calling Java thread, before the native method returns: a JNIEnv belongs to its
// thread, and a jstring argument is a local reference that dies with the call. The callbacks below
// therefore copy in the lambda's capture list, which is evaluated before the event is posted.
std::string copied(JNIEnv* env, jstring text) {
    return pond::jni::JniHelper::toStdString(env, text);
}

// The callable ends up in a std::function, so whatever it captures must be copyable.
template <class Call> void toRewardedVideo(Call call) {
    MediationAgent::PostRewardedVideoEvent(std::move(call));
}

// The counterpart for the interstitial listener, which is registered separately from the video
// one.
template <class Call> void toInterstitial(Call call) {
    MediationAgent::PostInterstitialEvent(std::move(call));
}

} // namespace

// Builds the exported symbol by which the Java VM finds a native method: package, class and method
// name joined by underscores. `name` must equal the Java method's name exactly, and extern "C"
// keeps C++ from altering the symbol. With onVideoStart the symbol ends in
// SupersonicWrapper_onVideoStart.
#define DORVANEL_AD_CALLBACK(name) JNIEXPORT void JNICALL Java_com_morvelan_SupersonicWrapper_##name

extern "C" {

DORVANEL_AD_CALLBACK(onRewardedVideoInitSuccess)(JNIEnv*, jobject) {
    toRewardedVideo([](RewardedVideoListener& l) { l.onRewardedVideoInitSuccess(); });
}

// The code is a plain integer and can be captured directly; only the message needs copying out of
// Java.
DORVANEL_AD_CALLBACK(onRewardedVideoInitFail)(JNIEnv* env, jobject, jint code, jstring message) {
    toRewardedVideo([code, text = copied(env, message)](RewardedVideoListener& l) {
        l.onRewardedVideoInitFail(code, text);
    });
}

DORVANEL_AD_CALLBACK(onRewardedVideoAdOpen)(JNIEnv*, jobject) {
    toRewardedVideo([](RewardedVideoListener& l) { l.onRewardedVideoAdOpen(); });
}

DORVANEL_AD_CALLBACK(onRewardedVideoAdClosed)(JNIEnv*, jobject) {
    toRewardedVideo([](RewardedVideoListener& l) { l.onRewardedVideoAdClosed(); });
}

// Converted to a C++ bool while capturing, so the listener never sees the raw JNI byte.
DORVANEL_AD_CALLBACK(onVideoAvailabilityChanged)(JNIEnv*, jobject, jboolean available) {
    toRewardedVideo([available = available == JNI_TRUE](RewardedVideoListener& l) {
        l.onVideoAvailabilityChanged(available);
    });
}

DORVANEL_AD_CALLBACK(onVideoStart)(JNIEnv*, jobject) {
    toRewardedVideo([](RewardedVideoListener& l) { l.onVideoStart(); });
}

// Carries no reward: the end of playback and the granting of the reward are separate events.
DORVANEL_AD_CALLBACK(onVideoEnd)(JNIEnv*, jobject) {
    toRewardedVideo([](RewardedVideoListener& l) { l.onVideoEnd(); });
}

// Both strings are copied here and the amount is captured by value, so the listener gets the
// placement, reward name and amount without touching Java. FakeMediationAgent raises the same
// listener call with an amount of 1.
DORVANEL_AD_CALLBACK(onRewardedVideoAdRewarded)
(JNIEnv* env, jobject, jstring placement, jstring rewardName, jint amount) {
    toRewardedVideo(
        [where = copied(env, placement), what = copied(env, rewardName),
         amount](RewardedVideoListener& l) { l.onRewardedVideoAdRewarded(where, what, amount); });
}

DORVANEL_AD_CALLBACK(onRewardedVideoShowFail)(JNIEnv* env, jobject, jint code, jstring message) {
    toRewardedVideo([code, text = copied(env, message)](RewardedVideoListener& l) {
        l.onRewardedVideoShowFail(code, text);
    });
}

// From here on the events go to the interstitial listener; if none is registered when the task
// runs, the event is dropped.
DORVANEL_AD_CALLBACK(onInterstitialInitSuccess)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialInitSuccess(); });
}

DORVANEL_AD_CALLBACK(onInterstitialInitFailed)(JNIEnv* env, jobject, jint code, jstring message) {
    toInterstitial([code, text = copied(env, message)](InterstitialListener& l) {
        l.onInterstitialInitFailed(code, text);
    });
}

DORVANEL_AD_CALLBACK(onInterstitialReady)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialReady(); });
}

// Load failures and show failures reach different listener methods, so a listener can tell which
// request went wrong.
DORVANEL_AD_CALLBACK(onInterstitialLoadFailed)(JNIEnv* env, jobject, jint code, jstring message) {
    toInterstitial([code, text = copied(env, message)](InterstitialListener& l) {
        l.onInterstitialLoadFailed(code, text);
    });
}

DORVANEL_AD_CALLBACK(onInterstitialOpen)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialOpen(); });
}

DORVANEL_AD_CALLBACK(onInterstitialClose)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialClose(); });
}

// Reported apart from onInterstitialOpen; the fake agent posts both for each show, open first.
DORVANEL_AD_CALLBACK(onInterstitialShowSuccess)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialShowSuccess(); });
}

DORVANEL_AD_CALLBACK(onInterstitialShowFailed)(JNIEnv* env, jobject, jint code, jstring message) {
    toInterstitial([code, text = copied(env, message)](InterstitialListener& l) {
        l.onInterstitialShowFailed(code, text);
    });
}

// Like the other callbacks without data, it ignores the environment and object and captures
// nothing.
DORVANEL_AD_CALLBACK(onInterstitialClick)(JNIEnv*, jobject) {
    toInterstitial([](InterstitialListener& l) { l.onInterstitialClick(); });
}

} // extern "C"

#undef DORVANEL_AD_CALLBACK
