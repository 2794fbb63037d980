/*
 * Builds a new menu on each call and passes on its scene, or null.
 */
#include "scenes/NextScreen.h"

#include "scenes/MainMenuController.h"

#include <pond/scene/Scene.h>

namespace scenes {

pond::Scene* CreateMainMenuScene() {
    const MainMenuController* menu = MainMenuController::create();
    return menu ? menu->getScene() : nullptr;
}

} // namespace scenes
