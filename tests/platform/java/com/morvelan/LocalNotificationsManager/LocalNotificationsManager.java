package com.morvelan.LocalNotificationsManager;

// Stands in for the app's notification scheduler: every call is written down, one line each,
// for the test to read back.
public class LocalNotificationsManager {
    public static String calls = "";

    public static void showLocalNotification(String text, int delay, String identifier) {
        calls += "show|" + text + "|" + delay + "|" + identifier + "\n";
    }

    public static void cancelAllLocalNotifications() {
        calls += "cancel\n";
    }
}
