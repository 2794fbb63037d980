#include "WindowRunner.h"

#include "GameLaunch.h"
#include "HeadlessRunner.h"
#include "InputQueue.h"
#include "SdlInput.h"

#include <pond/audio/SdlMixerBackend.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace shell {

namespace {

constexpr int kInitialWidth = 1136;
constexpr int kInitialHeight = 640;
constexpr float kLongestFrame = 0.1f; // a stall (a drag of the window) is not a leap in game time
constexpr Uint32 kIdleWaitMs = 100;   // how long to sleep between event checks in the background

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowCloser>;

// The open window and what draws into it; SDL's video stays up while this lives.
class GameWindow {
public:
    bool open();
    ~GameWindow();

    void resized() const;
    void toggleFullscreen() const;
    pond::Vec2 toView(int x, int y) const;
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    pond::SdlRenderBackend* renderer() const { return renderer_.get(); }
    pond::Size outputSize() const;

private:
    WindowPtr window_;
    std::unique_ptr<pond::SdlRenderBackend> renderer_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

bool GameWindow::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return false;
    window_.reset(SDL_CreateWindow("Dorvanel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kInitialWidth, kInitialHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) return false;
    renderer_ = pond::SdlRenderBackend::createForWindow(window_.get(), true);
    return renderer_ != nullptr;
}

GameWindow::~GameWindow() {
    for (const auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    renderer_.reset();
    window_.reset();
    // SDL's video stays up until the process ends: shutting it down unloads the display
    // libraries, and what they still hold then shows up as unattributable leaks.
}

pond::Size GameWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->getRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GameWindow::resized() const {
    const pond::Size size = outputSize();
    renderer_->setOutputSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

void GameWindow::toggleFullscreen() const {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    resized();
}

pond::Vec2 GameWindow::toView(int x, int y) const {
    // Mouse positions come in window points; the letterbox is in drawable pixels (high DPI).
    int pointsW = 1, pointsH = 1;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    const pond::Size pixels = outputSize();
    return renderer_->windowToDesign(
        {x * pixels.width / std::max(pointsW, 1), y * pixels.height / std::max(pointsH, 1)});
}

void GameWindow::controllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
}

void GameWindow::controllerRemoved(SDL_JoystickID id) {
    if (const auto it = controllers_.find(id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
}

// Takes every event waiting, in order; false once the window was closed.
bool PumpEvents(GameWindow& window, SdlInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) window.controllerAdded(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            window.controllerRemoved(event.cdevice.which);
        switch (input.handle(event)) {
        case SdlInput::WindowAction::Quit:
            return false;
        case SdlInput::WindowAction::ToggleFullscreen:
            window.toggleFullscreen();
            break;
        case SdlInput::WindowAction::Resized:
            window.resized();
            break;
        case SdlInput::WindowAction::None:
            break;
        }
    }
    return true;
}

// The frame loop: input collected during one frame reaches the game at the start of the next.
void RunFrames(GameWindow& window, pond::Application* application) {
    pond::Director& director = pond::Director::getInstance();
    InputQueue queue;
    SdlInput input(queue, [&window](int x, int y) { return window.toView(x, y); });
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director.isEnded()) {
        if (!PumpEvents(window, input)) director.end();
        queue.deliver(application);
        if (director.isEnded()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        if (!director.isAnimating()) {
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            continue;
        }
        director.mainLoop(std::min(dt, kLongestFrame));
        director.drawScene(); // the renderer presents; vsync paces the loop
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        const double rest = director.getAnimationInterval() - spent;
        if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000.0)); // no vsync: cap it
    }
}

} // namespace

std::optional<int> RunWindow(const Options& options) {
    if (!HasDisplay()) {
        std::printf("dorvanel: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                    "running a short headless demo instead\n");
        return std::nullopt;
    }
    GameWindow window;
    if (!window.open()) {
        std::printf("dorvanel: cannot open a window (%s); running a short headless demo instead\n",
                    SDL_GetError());
        return std::nullopt;
    }
    GameLaunch launch(options);
    const bool logsOk = launch.openLogs();
    launch.installAudio(std::make_unique<pond::SdlMixerBackend>());
    pond::Director& director = pond::Director::getInstance();
    director.setRenderBackend(window.renderer());
    // The design size is fixed here for the whole session; later sizes only letterbox it.
    pond::Application* application = launch.launch(window.outputSize());
    if (application == nullptr) {
        director.setRenderBackend(nullptr);
        return kExitFailure;
    }
    window.renderer()->setDesignSize(director.getWinSize());
    window.resized();
    RunFrames(window, application);
    director.setRenderBackend(nullptr);
    return logsOk ? kExitOk : kExitFailure;
}

} // namespace shell
