#pragma once

namespace pond {
class Scene;
}

namespace scenes {

// The main menu's scene, built fresh for every visit.
pond::Scene* CreateMainMenuScene();

} // namespace scenes
