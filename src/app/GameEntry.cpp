/*
 * Supplies an application that shows an empty scene and halts its animation while in the
 * background.
 */
#include "app/GameEntry.h"

#include <pond/base/Log.h>
#include <pond/platform/Application.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

namespace app {

namespace {

// Runs an empty scene until the game's start-up is in place.
class PlaceholderApp : public pond::Application {
public:
    bool applicationDidFinishLaunching() override {
        pond::Director& director = pond::Director::getInstance();
        director.setAnimationInterval(1.f / 120.f);
        director.setDesignWidth(1136.f);
        director.runWithScene(pond::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { pond::Director::getInstance().stopAnimation(); }
    void applicationWillEnterForeground() override { pond::Director::getInstance().startAnimation(); }
};

} // namespace

// The static's initialiser runs once, even if several threads make the first call together, so
// there is one log line and one object, which is never deleted.
pond::Application* GetApplication() {
    static PlaceholderApp* application = [] {
        pond::logDebug("main", "library loaded");
        return new PlaceholderApp();
    }();
    return application;
}

} // namespace app
