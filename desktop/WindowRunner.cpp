#include "WindowRunner.h"

#include "DisplayPacer.h"
#include "FrameLoop.h"
#include "GameLaunch.h"
#include "GameWindow.h"
#include "HeadlessRunner.h"
#include "InputQueue.h"
#include "InputRecorder.h"
#include "SdlInput.h"
#include "StartupProbe.h"

#include "app/GameEntry.h"

#include <pond/audio/SdlMixerBackend.h>
#include <pond/platform/Application.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace shell {

namespace {

constexpr int kInitialWidth = 1136;
constexpr int kInitialHeight = 640;

// The displays the environment names, as "DISPLAY=:1" (both, when both are set).
std::string DisplayNames() {
    std::string names;
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        names += (names.empty() ? "" : " and ") + std::string(variable) + "=" + value;
    }
    return names;
}

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The video drivers that can show a window on the displays the environment names: without
// this, a display that cannot be reached sends SDL on to drivers that draw where no one sees
// (the game then runs invisibly). Empty when the player chose a driver (SDL_VIDEODRIVER).
std::string DisplayDrivers() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && *chosen != '\0') return {};
    std::string drivers;
    for (const auto& [variable, driver] : {std::pair{"WAYLAND_DISPLAY", "wayland"},
                                           std::pair{"DISPLAY", "x11"}}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    return drivers;
}

// The frame time of the display the window is on.
double WindowDisplayPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return DisplayPeriod(0);
    return DisplayPeriod(mode.refresh_rate);
}

// A window nobody sees: minimised or hidden.
bool Unseen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Plays the game in the window until it ends or the window closes, recording into `record`
// (when there is one).
void RunFrames(GameWindow& window, pond::Application* application, InputRecorder* record) {
    pond::Director& director = pond::Director::getInstance();
    std::optional<StampedInput> input;
    const std::unique_ptr<StartupProbe> probe = StartupProbe::FromEnvironment();
    FrameHooks hooks;
    hooks.now = SteadySeconds;
    hooks.collect = [&](InputQueue&) {
        if (probe) probe->frameBegins();
        return input->collect();
    };
    hooks.pause = [](double seconds) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
    };
    // Whether the renderer says it waits for the display or not, frames come no faster than it
    // shows them; a window nobody sees draws nothing and waits for input a tenth of a second.
    DisplayPacer pacer(WindowDisplayPeriod(window.sdlWindow()), SteadySeconds, hooks.pause);
    hooks.draw = [&director, &probe, &window] {
        if (Unseen(window.sdlWindow())) return;
        director.drawScene(); // the renderer presents
        if (probe && probe->frameShown(director.isInTransition())) director.end();
    };
    hooks.rest = [&pacer, &window, pause = hooks.pause](double) {
        if (Unseen(window.sdlWindow())) pause(0.1);
        else pacer.shown();
    };
    FrameLoop loop(application, std::move(hooks));
    input.emplace(window, loop.input());
    if (record != nullptr)
        loop.input().setListener([&](const InputEvent& e) { record->heard(e, loop.steps()); });
    loop.run();
    if (record != nullptr) record->finish(loop.steps());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// How to replay a recording of this session headless.
std::string ReplayCommand(const Options& session, const std::string& language) {
    return "dorvanel --headless --seed " + std::to_string(*session.seed) + " --date " +
           app::GetToday() + " --lang " + language +
           " --store COPY-OF-SETTINGS.db --script " + session.recordPath;
}

// The seed for the shared random engine: the one asked for, else one from the clock, so each
// session lays a course of its own.
std::uint32_t SessionSeed(const Options& options) {
    if (options.seed) return *options.seed;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

// The window as the player left it last time: its size in points (windowed) and full screen.
struct WindowPlacement {
    int width = kInitialWidth;
    int height = kInitialHeight;
    bool fullscreen = false;
};

constexpr const char* kWindowWidthKey = "window.width";
constexpr const char* kWindowHeightKey = "window.height";
constexpr const char* kWindowFullscreenKey = "window.fullscreen";
constexpr int kSmallestWindow = 320;
constexpr int kLargestWindow = 16384;

// Read before the game opens the store, since the window (and so the design size) comes first.
WindowPlacement SavedPlacement(const std::string& storePath) {
    WindowPlacement placement;
    pond::SettingsStore saved;
    if (storePath.empty() || !saved.openReadOnly(storePath)) return placement;
    const int width = saved.getIntegerForKey(kWindowWidthKey, kInitialWidth);
    const int height = saved.getIntegerForKey(kWindowHeightKey, kInitialHeight);
    if (width >= kSmallestWindow && width <= kLargestWindow && height >= kSmallestWindow &&
        height <= kLargestWindow) {
        placement.width = width;
        placement.height = height;
    }
    placement.fullscreen = saved.getBoolForKey(kWindowFullscreenKey, false);
    saved.close();
    return placement;
}

// Stores the window's placement when it differs from the one it opened with (a session that
// leaves the window as it was writes nothing, so its recording replays to the same store).
void KeepPlacement(const GameWindow& window, const WindowPlacement& opened) {
    WindowPlacement now = opened;
    now.fullscreen = window.isFullscreen();
    if (!now.fullscreen) window.sizeInPoints(now.width, now.height);
    pond::SettingsStore& store = pond::SettingsStore::getInstance();
    if (now.fullscreen != opened.fullscreen) store.setBoolForKey(kWindowFullscreenKey, now.fullscreen);
    if (now.width != opened.width || now.height != opened.height) {
        pond::SettingsStore::Batch together(store);
        store.setIntegerForKey(kWindowWidthKey, now.width);
        store.setIntegerForKey(kWindowHeightKey, now.height);
    }
}

} // namespace

std::optional<int> RunWindow(const Options& options) {
    if (!HasDisplay()) {
        std::printf("dorvanel: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                    "running a short headless demo instead\n");
        return std::nullopt;
    }
    Options session = options;
    session.seed = SessionSeed(options);
    const std::unique_ptr<std::FILE, FileCloser> recording(
        session.recordPath.empty() ? nullptr : std::fopen(session.recordPath.c_str(), "w"));
    if (!session.recordPath.empty() && !recording) {
        std::fprintf(stderr, "dorvanel: cannot write the recording %s\n",
                     session.recordPath.c_str());
        return kExitFailure;
    }
    GameWindow window;
    if (const std::string drivers = DisplayDrivers(); !drivers.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    const WindowPlacement placement = SavedPlacement(StorePathFor(session));
    if (!window.open(placement.width, placement.height)) {
        std::printf("dorvanel: cannot open a window on %s (%s); running a short headless demo "
                    "instead\n",
                    DisplayNames().c_str(), SDL_GetError());
        return std::nullopt;
    }
    GameLaunch launch(session);
    const bool logsOk = launch.openLogs();
    launch.installAudio(std::make_unique<pond::SdlMixerBackend>());
    pond::Director& director = pond::Director::getInstance();
    director.setRenderBackend(window.renderer());
    // The design size is fixed here for the whole session; later sizes only letterbox it.
    pond::Application* application = launch.launch(window.outputSize());
    if (application == nullptr) {
        director.setRenderBackend(nullptr);
        return launch.failureStatus();
    }
    window.renderer()->setDesignSize(director.getWinSize());
    if (placement.fullscreen) window.toggleFullscreen();
    window.resized();
    std::optional<InputRecorder> recorder;
    if (recording)
        recorder.emplace(recording.get(), director.getAnimationInterval(),
                         ReplayCommand(session, application->getCurrentLanguageCode()));
    RunFrames(window, application, recorder ? &*recorder : nullptr);
    KeepPlacement(window, placement);
    director.setRenderBackend(nullptr);
    if (!launch.finish()) return kExitNotSaved;
    return logsOk ? kExitOk : kExitFailure;
}

} // namespace shell
