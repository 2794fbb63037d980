#pragma once

#include <pond/base/RefPtr.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Scene.h>

#include <memory>
#include <string>

namespace pond {
class Application;
}

namespace shell {
class GameLaunch;
struct Options;
} // namespace shell

namespace bench {

// The game launched from the build's assets, with a fresh store of its own, played forward by
// script lines: on an off-screen 1136 x 640 surface, or on the renderer given (a window's, whose
// output size is the screen the game is laid out for).
class GameSession {
public:
    GameSession();
    explicit GameSession(std::unique_ptr<pond::SdlRenderBackend> renderer);
    ~GameSession();

    // Plays script lines ("wait 2\nkey p") at the game's fixed step.
    void play(const std::string& script);
    pond::Scene* runningScene() const;
    pond::SdlRenderBackend& renderer() { return *renderer_; }

private:
    std::string folder_;
    std::unique_ptr<shell::Options> options_;
    std::unique_ptr<shell::GameLaunch> launch_;
    std::unique_ptr<pond::SdlRenderBackend> renderer_;
    pond::Application* application_ = nullptr;
};

} // namespace bench
