#pragma once

#include <pond/platform/Application.h>

namespace app {

// The game's one application object: the launch sequence, and what happens when the game goes
// to the background or comes back.
class GameApp : public pond::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void updateNotifications();   // replaces the pending reminders
};

} // namespace app
