#include "platform/LocalNotificationsManager.h"
#include "platform/PlatformUtils.h"
#include "testing/EmbeddedJvm.h"
#include "testing/CaseNames.h"

#include <pond/jni/JniHelper.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using platform::LocalNotificationsManager;
using platform::LocalNotificationsManagerAndroid;
using platform::PlatformUtilsAndroid;
using pond::jni::JniHelper;
using testing::JavaVmEnvironment;

// The Java stand-ins keep what they were given in static fields; these read and reset them.
jclass FindClass(JNIEnv* env, const char* name) {
    // Gives a local reference, which the caller has to delete.
    jclass found = env->FindClass(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void SetVersionCode(int code) {
    JNIEnv* env = JniHelper::getEnv();
    jclass utils = FindClass(env, PlatformUtilsAndroid::kUtilsClass);
    env->SetStaticIntField(utils, env->GetStaticFieldID(utils, "versionCode", "I"), code);
    env->DeleteLocalRef(utils);
}

// The calls the notification stand-in received since the last read, one line each.
std::string TakeNotificationCalls() {
    JNIEnv* env = JniHelper::getEnv();
    jclass manager = FindClass(env, LocalNotificationsManagerAndroid::kManagerClass);
    const jfieldID field = env->GetStaticFieldID(manager, "calls", "Ljava/lang/String;");
    auto* calls = static_cast<jstring>(env->GetStaticObjectField(manager, field));
    const std::string text = JniHelper::toStdString(env, calls);
    // Native code called from no Java method has no frame whose return would free local
    // references, so each one is deleted by hand as soon as it is done with.
    env->DeleteLocalRef(calls);
    jstring empty = env->NewStringUTF("");
    // Emptied after the text was copied, so the next read returns just the calls made since.
    env->SetStaticObjectField(manager, field, empty);
    env->DeleteLocalRef(empty);
    env->DeleteLocalRef(manager);
    return text;
}

class VersionCodeTest : public testing::TestWithParam<int> {};

TEST_P(VersionCodeTest, IsTheJavaNumberInDecimal) {
    SetVersionCode(GetParam());
    EXPECT_EQ(platform::PlatformUtils::shared().getVersionCode(), std::to_string(GetParam()));
}

// Zero, the largest int and a negative number pass through unchanged. A test name can't hold a
// minus sign, so the number goes through casenames::Number.
INSTANTIATE_TEST_SUITE_P(Codes, VersionCodeTest, testing::Values(417, 0, 1, INT_MAX, -3),
    [](const testing::TestParamInfo<int>& info) { return "code_" + casenames::Number(info.param); });

class NotificationsJavaTest : public testing::Test {
protected:
    void SetUp() override {
        // Cancelling itself writes a "cancel" line to the Java log, so the log is drained after
        // it; in the other order each expected text would have to start with that line.
        manager_.cancelAllNotifications();
        TakeNotificationCalls();
    }
    void TearDown() override { manager_.cancelAllNotifications(); }

    LocalNotificationsManager& manager_ = LocalNotificationsManager::shared();
};

TEST_F(NotificationsJavaTest, ArgumentsGoTextDelayIdentifier) {
    const std::string text = "Your frog misses you! Hop back in and beat your best score.";
    // The C++ struct is filled delay first, while Java receives the text first. 259200 is three
    // days in seconds.
    manager_.launchNotification({259200, text, "3day"});
    EXPECT_EQ(TakeNotificationCalls(), "show|" + text + "|259200|3day\n");
}

TEST_F(NotificationsJavaTest, LocalisedTextArrivesIntact) {
    // Curly apostrophe, no-break space, and a character outside the basic plane.
    const std::string text = "Ta grenouille s\xE2\x80\x99"
                             "ennuie de toi\xC2\xA0! \xF0\x9F\x90\xB8";
    // JNI's own string functions use a modified UTF-8 in which the last character takes six bytes,
    // not the four written here, so the text needs a real conversion on the way in and out.
    manager_.launchNotification({604800, text, "7day"});
    EXPECT_EQ(TakeNotificationCalls(), "show|" + text + "|604800|7day\n");
}

TEST_F(NotificationsJavaTest, RescheduleCancelsThenSchedulesBothReminders) {
    for (int trip = 0; trip < 2; ++trip) {
        manager_.cancelAllNotifications();
        manager_.launchNotification({259200, "three", "3day"});
        manager_.launchNotification({604800, "seven", "7day"});
    }
    const std::string trip = "cancel\nshow|three|259200|3day\nshow|seven|604800|7day\n";
    // The log holds both trips, six lines in all, while the pending list ends with two entries
    // because the second trip's cancel emptied it.
    EXPECT_EQ(TakeNotificationCalls(), trip + trip);
    ASSERT_EQ(manager_.pending().size(), 2u);
    EXPECT_EQ(manager_.pending()[0].identifier, "3day");
    EXPECT_EQ(manager_.pending()[1].identifier, "7day");
}

TEST_F(NotificationsJavaTest, WithoutAVmNothingReachesJavaButTheListIsKept) {
    // Java would answer 417, so the "1" expected below can come from nowhere but the fallback.
    SetVersionCode(417);
    JniHelper::setJavaVM(nullptr);
    const std::string version = platform::PlatformUtils::shared().getVersionCode();
    manager_.launchNotification({259200, "three", "3day"});
    // The VM is put back before anything is checked: reading the log needs it, and a failed ASSERT
    // returns at once, which would leave later tests without a VM.
    JniHelper::setJavaVM(JavaVmEnvironment::vm());

    EXPECT_EQ(version, "1");
    EXPECT_EQ(TakeNotificationCalls(), "");
    ASSERT_EQ(manager_.pending().size(), 1u);
    EXPECT_EQ(manager_.pending()[0].identifier, "3day");
}

} // namespace
