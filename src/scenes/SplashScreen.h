#pragma once

#include <pond/scene/Component.h>

namespace pond {
class Node;
}

namespace scenes {

// The first screen: shows the splash document for a second, then fades to the main menu.
class SplashScreen : public pond::Component {
    friend pond::Creator;

public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.4f;
    // When the menu's sounds are loaded: once the splash is on screen.
    static constexpr float kSoundsAfterSeconds = 0.1f;

    // Builds "splash.json" (a scene) and attaches itself to it; null when the document is bad.
    static SplashScreen* create();

    // The splash on the window's shape, 4:3 to 4:1 alike: the sky covers the window, the islands
    // run along its whole bottom, and the logo and the frogs stand whole in the middle, never
    // drawn larger than their pictures.
    static void LayOut(pond::Node* root);

    void onEnter() override;
    void onExit() override;

protected:
    SplashScreen() = default;
    bool init() override;
};

} // namespace scenes
