#pragma once

namespace pond {
class Application;
}

namespace app {

// The library entry: the activity layer asks for the game's one application object, created on
// the first call and kept for the life of the process.
pond::Application* GetApplication();

} // namespace app
