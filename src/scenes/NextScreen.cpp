#include "scenes/NextScreen.h"

#include <pond/scene/Scene.h>

namespace scenes {

pond::Scene* CreateMainMenuScene() {
    // Until the menu is in place, the splash hands over to an empty scene.
    return pond::Scene::create();
}

} // namespace scenes
