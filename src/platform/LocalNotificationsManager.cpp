/*
 * Keeps a list of pending notifications and, in the Android subclass, also passes each request to
 * a static Java method. shared() hands out that subclass through the base type, so callers reach
 * the overrides. Each override updates the list before it makes the Java call.
 */
#include "platform/LocalNotificationsManager.h"

#include <pond/jni/JniHelper.h>

#include <algorithm>

namespace platform {

LocalNotificationsManager& LocalNotificationsManager::shared() {
    static LocalNotificationsManagerAndroid manager;
    return manager;
}

void LocalNotificationsManager::init() {}

void LocalNotificationsManager::launchNotification(const LocalNotification& notification) {
    // Dropping the old entry first keeps one per identifier: launching a, b and then a again
    // leaves b, a.
    std::erase_if(pending_, [&](const LocalNotification& kept) {
        return kept.identifier == notification.identifier;
    });
    pending_.push_back(notification);
}

void LocalNotificationsManager::cancelAllNotifications() {
    pending_.clear();
}

void LocalNotificationsManagerAndroid::init() {}

void LocalNotificationsManagerAndroid::launchNotification(const LocalNotification& notification) {
    LocalNotificationsManager::launchNotification(notification);
    // (String text, int delay, String identifier) void: the argument types spell the signature.
    pond::jni::JniHelper::callStaticVoid(kManagerClass, "showLocalNotification", notification.text,
                                         notification.delay, notification.identifier);
}

void LocalNotificationsManagerAndroid::cancelAllNotifications() {
    LocalNotificationsManager::cancelAllNotifications();
    pond::jni::JniHelper::callStaticVoid(kManagerClass, "cancelAllLocalNotifications");
}

} // namespace platform
