/*
 * Runs the mediation agent against a Java wrapper class in an embedded VM, in both directions.
 * Calls made on the agent are logged by the Java class and read back as text with TakeCalls(),
 * while its answers are set beforehand through static fields. Events go the other way: fire()
 * makes Java raise one, it waits in the director's main thread queue, and runMainThread() delivers
 * it to the listener registered at that moment. A last group builds agents that cannot reach a
 * wrapper and checks their fallback answers.
 */
#include "supersonic/AndroidMediationAgent.h"
#include "supersonic/MediationAgent.h"
#include "supersonic/SupersonicInterstitialListener.h"
#include "testing/EmbeddedJvm.h"

#include <pond/jni/JniHelper.h>
#include <pond/scene/Director.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using pond::jni::JniHelper;
using supersonic::MediationAgent;
using supersonic::details::AndroidMediationAgent;
using testing::JavaVmEnvironment;

constexpr const char* kWrapper = AndroidMediationAgent::kWrapperClass;

// The stand-in's static fields and calls, read and set from the test.
void SetField(const char* name, bool value) {
    JNIEnv* env = JniHelper::getEnv();
    jclass wrapper = env->FindClass(kWrapper);
    // "Z" is the JNI signature of boolean, so the named field must be a static boolean of the Java
    // class.
    env->SetStaticBooleanField(wrapper, env->GetStaticFieldID(wrapper, name, "Z"),
                               value ? JNI_TRUE : JNI_FALSE);
    // This code is not called from Java, so no returning native method frees its local references;
    // the helpers release their own.
    env->DeleteLocalRef(wrapper);
}

void SetCappedPlacement(const std::string& placement) {
    JNIEnv* env = JniHelper::getEnv();
    jclass wrapper = env->FindClass(kWrapper);
    jstring text = JniHelper::newString(env, placement);
    env->SetStaticObjectField(
        wrapper, env->GetStaticFieldID(wrapper, "cappedPlacement", "Ljava/lang/String;"), text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(wrapper);
}

// Reading the log also empties it, so a test sees just the calls made since the last TakeCalls().
// If the Java call fails, the fallback text matches no expected log, not even the empty one.
std::string TakeCalls() {
    return JniHelper::callStaticString(kWrapper, "takeCalls").value_or("<no stand-in>");
}

// Every event it hears, with its arguments, and whether it heard it on the test's thread.
class RecordingListener : public supersonic::RewardedVideoListener,
                          public supersonic::InterstitialListener {
public:
    std::vector<std::string> heard;
    bool allOnMainThread = true;

    void onRewardedVideoInitSuccess() override { hear("onRewardedVideoInitSuccess"); }
    void onRewardedVideoInitFail(int code, const std::string& message) override {
        hear("onRewardedVideoInitFail(" + std::to_string(code) + "," + message + ")");
    }
    void onRewardedVideoAdOpen() override { hear("onRewardedVideoAdOpen"); }
    void onRewardedVideoAdClosed() override { hear("onRewardedVideoAdClosed"); }
    void onVideoAvailabilityChanged(bool available) override {
        hear(std::string("onVideoAvailabilityChanged(") + (available ? "true" : "false") + ")");
    }
    void onVideoStart() override { hear("onVideoStart"); }
    void onVideoEnd() override { hear("onVideoEnd"); }
    void onRewardedVideoAdRewarded(const std::string& placement, const std::string& name,
                                   int amount) override {
        hear("onRewardedVideoAdRewarded(" + placement + "," + name + "," + std::to_string(amount) +
             ")");
    }
    void onRewardedVideoShowFail(int code, const std::string& message) override {
        hear("onRewardedVideoShowFail(" + std::to_string(code) + "," + message + ")");
    }
    void onInterstitialInitSuccess() override { hear("onInterstitialInitSuccess"); }
    void onInterstitialInitFailed(int code, const std::string& message) override {
        hear("onInterstitialInitFailed(" + std::to_string(code) + "," + message + ")");
    }
    void onInterstitialReady() override { hear("onInterstitialReady"); }
    void onInterstitialLoadFailed(int code, const std::string& message) override {
        hear("onInterstitialLoadFailed(" + std::to_string(code) + "," + message + ")");
    }
    void onInterstitialOpen() override { hear("onInterstitialOpen"); }
    void onInterstitialClose() override { hear("onInterstitialClose"); }
    void onInterstitialShowSuccess() override { hear("onInterstitialShowSuccess"); }
    void onInterstitialShowFailed(int code, const std::string& message) override {
        hear("onInterstitialShowFailed(" + std::to_string(code) + "," + message + ")");
    }
    void onInterstitialClick() override { hear("onInterstitialClick"); }

private:
    void hear(const std::string& event) {
        heard.push_back(event);
        // Once false it stays false, so a single event on a wrong thread is still visible after
        // later ones arrive correctly.
        allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread_;
    }
    // Taken when the listener is constructed, so a listener has to be created on the thread that
    // will run the queue.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

class MediationAgentJavaTest : public testing::Test {
protected:
    // Runs once for each suite built on this fixture, before its first test, so the game library
    // is loaded before any event is fired from Java.
    static void SetUpTestSuite() {
        ASSERT_TRUE(JniHelper::callStaticVoid(kWrapper, "loadGame", DORVANEL_GAME_LIBRARY));
    }
    // The Java fields are static and the VM lives as long as the process, so values set by one
    // test would reach the next without this reset. The log is emptied last, which leaves each
    // test with an empty one.
    void SetUp() override {
        SetField("videoAvailable", false);
        SetField("interstitialReady", false);
        SetCappedPlacement("");
        agent().setRewardedVideoListener(&listener_);
        agent().setInterstitialListener(&listener_);
        TakeCalls();
    }
    // The listeners are cleared before the queue runs: events still waiting then reach nobody,
    // instead of a listener_ that is about to be destroyed, and none are left for the next test.
    void TearDown() override {
        agent().setRewardedVideoListener(nullptr);
        agent().setInterstitialListener(nullptr);
        runMainThread();
    }

    static MediationAgent& agent() { return MediationAgent::getInstance(); }
    static void runMainThread() { pond::Director::getInstance().getMainThreadQueue().runPending(); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test is marked as failed but
    // goes on.
    static void fire(const std::string& event) {
        ASSERT_TRUE(JniHelper::callStaticVoid(kWrapper, "fire", event)) << event;
    }

    RecordingListener listener_;
};

TEST_F(MediationAgentJavaTest, TheAgentIsTheOneOverTheJavaWrapper) {
    const auto* android = dynamic_cast<const AndroidMediationAgent*>(&agent());
    // Stops the test on a failed cast, before the pointer is used below.
    ASSERT_NE(android, nullptr);
    EXPECT_TRUE(android->hasWrapper());
}

TEST_F(MediationAgentJavaTest, QueriesAndShowRequestsReachJavaAsSent) {
    agent().showRewardedVideo(MediationAgent::kRewardedVideoPlacement);
    // Holds a two-byte and a four-byte UTF-8 character. JNI's modified UTF-8 writes the latter as
    // two three-byte surrogates, so the text comes back unchanged only if it is converted properly
    // both ways.
    agent().isRewardedVideoPlacementCapped("Caf\xC3\xA9 \xF0\x9F\x90\xB8");
    agent().showInterstitial(MediationAgent::kInterstitialPlacement);
    agent().isInterstitialCapped(MediationAgent::kInterstitialPlacement);
    agent().loadInterstitial();
    EXPECT_TRUE(agent().isInitialized());
    // The log has one line for each call, with the argument after a bar. The agent's
    // isInterstitialCapped() appears in it as isInterstitialPlacementCapped.
    EXPECT_EQ(TakeCalls(), "showRewardedVideo|DefaultRewardedVideo\n"
                           "isRewardedVideoPlacementCapped|Caf\xC3\xA9 \xF0\x9F\x90\xB8\n"
                           "showInterstitial|DefaultInterstitial\n"
                           "isInterstitialPlacementCapped|DefaultInterstitial\n"
                           "loadInterstitial\n"
                           "isInitialized\n");
}

TEST_F(MediationAgentJavaTest, AnswersAreJavasOwn) {
    EXPECT_FALSE(agent().isRewardedVideoAvailable());
    EXPECT_FALSE(agent().isInterstitialReady());
    EXPECT_FALSE(agent().canOfferRewardedVideo());
    SetField("videoAvailable", true);
    SetField("interstitialReady", true);
    // The field holds one placement at a time, so capping the interstitial leaves the rewarded
    // video free and it can still be offered.
    SetCappedPlacement(MediationAgent::kInterstitialPlacement);
    EXPECT_TRUE(agent().isRewardedVideoAvailable());
    EXPECT_TRUE(agent().isInterstitialReady());
    EXPECT_TRUE(agent().canOfferRewardedVideo());
    EXPECT_TRUE(agent().isInterstitialCapped(MediationAgent::kInterstitialPlacement));
    // The video is still available here; the cap alone turns canOfferRewardedVideo() to false, and
    // moving it frees the interstitial placement.
    SetCappedPlacement(MediationAgent::kRewardedVideoPlacement);
    EXPECT_FALSE(agent().canOfferRewardedVideo());
    EXPECT_FALSE(agent().isInterstitialCapped(MediationAgent::kInterstitialPlacement));
}

// Pairs the name handed to fire() with the exact text RecordingListener builds from the callback,
// arguments included.
struct EventCase {
    const char* event;
    const char* heard;
};

// GoogleTest finds this by argument-dependent lookup and prints the event name instead of the
// struct's raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.event;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class AdEventTest : public MediationAgentJavaTest, public testing::WithParamInterface<EventCase> {};

TEST_P(AdEventTest, ReachesItsListenerOnTheMainThreadOnly) {
    fire(GetParam().event);
    EXPECT_TRUE(listener_.heard.empty()) << "heard on the Java thread";
    runMainThread();
    // Comparing the whole list also catches an event that is delivered twice or that sets off
    // another callback.
    EXPECT_EQ(listener_.heard, std::vector<std::string>{GetParam().heard});
    EXPECT_TRUE(listener_.allOnMainThread);
}

// The expected texts carry the arguments the Java side sends: failures come with 7 and "no fill",
// the reward with 25 coins. The last argument names each case after its event, which works because
// these names are unique and made of letters only.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, AdEventTest,
    testing::Values(EventCase{"onRewardedVideoInitSuccess", "onRewardedVideoInitSuccess"},
                    EventCase{"onRewardedVideoInitFail", "onRewardedVideoInitFail(7,no fill)"},
                    EventCase{"onRewardedVideoAdOpen", "onRewardedVideoAdOpen"},
                    EventCase{"onRewardedVideoAdClosed", "onRewardedVideoAdClosed"},
                    EventCase{"onVideoAvailabilityChanged", "onVideoAvailabilityChanged(true)"},
                    EventCase{"onVideoStart", "onVideoStart"},
                    EventCase{"onVideoEnd", "onVideoEnd"},
                    EventCase{"onRewardedVideoAdRewarded",
                              "onRewardedVideoAdRewarded(DefaultRewardedVideo,coins,25)"},
                    EventCase{"onRewardedVideoShowFail", "onRewardedVideoShowFail(7,no fill)"},
                    EventCase{"onInterstitialInitSuccess", "onInterstitialInitSuccess"},
                    EventCase{"onInterstitialInitFailed", "onInterstitialInitFailed(7,no fill)"},
                    EventCase{"onInterstitialReady", "onInterstitialReady"},
                    EventCase{"onInterstitialLoadFailed", "onInterstitialLoadFailed(7,no fill)"},
                    EventCase{"onInterstitialOpen", "onInterstitialOpen"},
                    EventCase{"onInterstitialClose", "onInterstitialClose"},
                    EventCase{"onInterstitialShowSuccess", "onInterstitialShowSuccess"},
                    EventCase{"onInterstitialShowFailed", "onInterstitialShowFailed(7,no fill)"},
                    EventCase{"onInterstitialClick", "onInterstitialClick"}),
    [](const testing::TestParamInfo<EventCase>& info) { return std::string(info.param.event); });

// Reward i carries the name "thread i" and the amount i, so a swap, loss or mix-up shows in the
// text: the third entry must end in "thread 2,2)".
TEST_F(MediationAgentJavaTest, EventsFromSeveralThreadsArriveInTheOrderSent) {
    ASSERT_TRUE(JniHelper::callStaticVoid(kWrapper, "fireRewards", 6));
    runMainThread();
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back("onRewardedVideoAdRewarded(DefaultRewardedVideo,thread " +
                           std::to_string(i) + "," + std::to_string(i) + ")");
    EXPECT_EQ(listener_.heard, expected);
    EXPECT_TRUE(listener_.allOnMainThread);
}

TEST_F(MediationAgentJavaTest, AnEventGoesToTheListenerRegisteredWhenItIsDelivered) {
    // Dies with the test body, before TearDown() runs, so TearDown() has to clear the agent's
    // pointer before it runs the queue again.
    RecordingListener later;
    fire("onRewardedVideoAdRewarded");
    fire("onInterstitialClose");
    // Both events are already queued at this point. The reward finds no listener on delivery and
    // is dropped, while the close event goes to the new one.
    agent().setRewardedVideoListener(nullptr); // the dialog that asked has gone
    agent().setInterstitialListener(&later);
    runMainThread();
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(later.heard, std::vector<std::string>{"onInterstitialClose"});
}

TEST_F(MediationAgentJavaTest, TheLaunchListenerLoadsAnInterstitialOnceTheServiceIsReady) {
    supersonic::SupersonicInterstitialListener launch;
    agent().setInterstitialListener(&launch);
    // The expected log has a single load, so a failed load must not ask for another; only the init
    // success that follows does.
    fire("onInterstitialLoadFailed");
    fire("onInterstitialInitSuccess");
    runMainThread();
    EXPECT_EQ(TakeCalls(), "loadInterstitial\n");
}

// One way of having no wrapper: withVm false takes the VM away while the agent is built and used,
// and wrapperClass is the class the agent is told to look for.
struct MissingCase {
    const char* what;
    bool withVm;
    const char* wrapperClass;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.what;
}

class WithoutTheWrapperTest : public MediationAgentJavaTest,
                              public testing::WithParamInterface<MissingCase> {};

TEST_P(WithoutTheWrapperTest, NoAdIsAvailableEveryPlacementIsCappedAndShowsDoNothing) {
    const MissingCase& c = GetParam();
    if (!c.withVm) JniHelper::setJavaVM(nullptr);
    AndroidMediationAgent missing(c.wrapperClass);
    // The answers are stored first and checked once the VM is back. The two capped queries are
    // negated, so the wanted result is false for all six: capped gives true, stored as false.
    const bool answers[] = {
        missing.isInitialized(),
        missing.isRewardedVideoAvailable(),
        !missing.isRewardedVideoPlacementCapped(MediationAgent::kRewardedVideoPlacement),
        missing.isInterstitialReady(),
        !missing.isInterstitialCapped(MediationAgent::kInterstitialPlacement),
        missing.canOfferRewardedVideo(),
    };
    missing.showRewardedVideo(MediationAgent::kRewardedVideoPlacement);
    missing.loadInterstitial();
    missing.showInterstitial(MediationAgent::kInterstitialPlacement);
    // Restored for all cases before anything is checked, since TakeCalls() and the tests that
    // follow need the VM. An agent built without it must still report no wrapper afterwards.
    JniHelper::setJavaVM(JavaVmEnvironment::vm());
    EXPECT_FALSE(missing.hasWrapper());
    for (const bool yes : answers)
        EXPECT_FALSE(yes);
    EXPECT_EQ(TakeCalls(), "");
}

// Each case fails at a later step: no VM although the class name is right, then a class that does
// not exist, then a class that exists but has no getInstance method.
INSTANTIATE_TEST_SUITE_P(
    Missing, WithoutTheWrapperTest,
    testing::Values(MissingCase{"NoJavaVm", false, AndroidMediationAgent::kWrapperClass},
                    MissingCase{"NoSuchClass", true, "com/morvelan/NoSuchWrapper"},
                    MissingCase{"NoGetInstanceMethod", true, "java/lang/Object"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.what); });

} // namespace
