#include "platform/LocalNotificationsManager.h"
#include "platform/PlatformUtils.h"
#include "testing/EmbeddedJvm.h"

#include <pond/jni/JniHelper.h>

#include <gtest/gtest.h>

// A Java side with the utilities class but without its version-code method, and without the
// notification class at all: every call falls back quietly and leaves no Java exception behind.
namespace {

using platform::LocalNotificationsManager;
using pond::jni::JniHelper;

bool PendingJavaException() {
    return JniHelper::getEnv()->ExceptionCheck() == JNI_TRUE;
}

TEST(PartialJavaSideTest, WithoutTheMethodTheVersionCodeIsOne) {
    EXPECT_EQ(platform::PlatformUtils::shared().getVersionCode(), "1");
    EXPECT_FALSE(PendingJavaException());
}

TEST(PartialJavaSideTest, WithoutTheClassNotificationsReachNoJavaButStayListed) {
    LocalNotificationsManager& manager = LocalNotificationsManager::shared();
    for (int trip = 0; trip < 2; ++trip) {
        manager.cancelAllNotifications();
        manager.launchNotification({259200, "three", "3day"});
        manager.launchNotification({604800, "seven", "7day"});
    }
    EXPECT_FALSE(PendingJavaException());
    ASSERT_EQ(manager.pending().size(), 2u);
    EXPECT_EQ(manager.pending()[0].identifier, "3day");
    EXPECT_EQ(manager.pending()[1].identifier, "7day");
    manager.cancelAllNotifications();
}

} // namespace
