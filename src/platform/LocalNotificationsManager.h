#pragma once

#include <string>
#include <vector>

namespace platform {

// Reminder notifications that the device shows while the game is not running. Besides the
// device calls, the manager keeps its own list of the notifications it has been asked to keep
// pending, so that a desktop build or a test can see what the device would show.
class LocalNotificationsManager {
public:
    struct LocalNotification {
        int delay = 0;          // seconds from now
        std::string text;       // the message shown
        std::string identifier; // a later notification with the same one replaces it
    };

    virtual ~LocalNotificationsManager() = default;

    // The process-wide instance: the Android one, which only keeps the list when there is no
    // Java side.
    static LocalNotificationsManager& shared();

    virtual void init();
    // Overrides call these first, so that the list stays right whatever the device does.
    virtual void launchNotification(const LocalNotification& notification);
    virtual void cancelAllNotifications();

    // Oldest first; launching under an identifier already pending moves it to the end.
    const std::vector<LocalNotification>& pending() const { return pending_; }

protected:
    LocalNotificationsManager() = default;
    LocalNotificationsManager(const LocalNotificationsManager&) = delete;
    LocalNotificationsManager& operator=(const LocalNotificationsManager&) = delete;

private:
    std::vector<LocalNotification> pending_;
};

// Hands the notifications to the Java side, which schedules them with the device.
class LocalNotificationsManagerAndroid : public LocalNotificationsManager {
public:
    static constexpr const char* kManagerClass =
        "com/morvelan/LocalNotificationsManager/LocalNotificationsManager";

    void init() override;
    void launchNotification(const LocalNotification& notification) override;
    void cancelAllNotifications() override;

protected:
    friend class LocalNotificationsManager;
    LocalNotificationsManagerAndroid() = default;
};

} // namespace platform
