// The browser's activity layer: the game in the page's canvas, one frame per animation frame of
// the page, with the settings store in the page's IndexedDB. The page passes the same options as
// the desktop's command line (a script makes a headless-style run in the canvas).
#include "PageSaves.h"

#include "FrameLoop.h"
#include "GameLaunch.h"
#include "GameWindow.h"
#include "HeadlessRunner.h"
#include "Json.h"
#include "Options.h"
#include "Script.h"

#include <pond/audio/SdlMixerBackend.h>
#include <pond/platform/Application.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Everything a live session keeps between the page's frames; it lives as long as the page.
struct PageSession {
    shell::Options options;
    shell::GameWindow window;
    std::unique_ptr<shell::GameLaunch> launch;
    std::unique_ptr<shell::FrameLoop> loop;
    std::optional<shell::StampedInput> input;
    std::unique_ptr<web::PageSaves> saves;
};

// The canvas's size in CSS pixels: the window's size in points.
pond::Size CanvasPoints() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {static_cast<float>(width > 1.0 ? width : 1136.0),
            static_cast<float>(height > 1.0 ? height : 640.0)};
}

void Tell(const char* state) {
    EM_ASM({ Module.dorvanelState(UTF8ToString($0)); }, state);
}

void Frame(void* data) {
    auto& session = *static_cast<PageSession*>(data);
    const bool going = session.loop->frame();
    session.saves->syncIfChanged();
    if (going) return;
    emscripten_cancel_main_loop();
    session.launch->finish();
    session.saves->syncIfChanged();
    Tell("ended");
}

// Opens the canvas and launches the game in it; false when it did not launch (said in one line).
bool Launch(PageSession& session) {
    const pond::Size points = CanvasPoints();
    if (!session.window.open(static_cast<int>(points.width), static_cast<int>(points.height))) {
        std::fprintf(stderr, "dorvanel: cannot draw in the page (%s)\n", SDL_GetError());
        return false;
    }
    session.launch = std::make_unique<shell::GameLaunch>(session.options);
    if (!session.launch->openLogs()) return false;
    session.launch->installAudio(std::make_unique<pond::SdlMixerBackend>());
    pond::Director& director = pond::Director::getInstance();
    director.setRenderBackend(session.window.renderer());
    if (session.options.mode == shell::Options::Mode::Headless)
        director.setFixedStep(session.options.step);
    if (session.launch->launch(session.window.outputSize()) == nullptr) return false;
    session.window.renderer()->setDesignSize(director.getWinSize());
    session.window.resized();
    session.saves = std::make_unique<web::PageSaves>(shell::StorePathFor(session.options));
    return true;
}

// Plays the script in the canvas at its fixed step, as a headless run does, and stops there.
int PlayScriptInPage(PageSession& session) {
    const shell::LoadedScript loaded = shell::LoadHeadlessScript(session.options);
    if (!loaded.error.empty()) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return shell::kExitUsage;
    }
    if (!Launch(session)) return shell::kExitFailure;
    Tell("script");
    const bool shotsOk = shell::PlayScript(loaded.script, session.options,
                                           pond::Application::getInstance(),
                                           session.window.renderer());
    pond::Director::getInstance().drawScene();
    // The store stays open (every write is committed as it is made), for the page to read.
    session.saves->syncIfChanged();
    Tell("ended");
    return shotsOk ? shell::kExitOk : shell::kExitFailure;
}

} // namespace

// The settings store as one JSON object, as --print-settings prints it (for the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE const char* dorvanel_settings_json() {
    static std::string json;
    json = shell::SettingsJson(pond::SettingsStore::getInstance().entries());
    return json.c_str();
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = shell::ParseOptions(args);
    if (const auto* error = std::get_if<shell::OptionsError>(&parsed)) {
        std::fprintf(stderr, "dorvanel: %s\n", error->message.c_str());
        return shell::kExitUsage;
    }
    // The session lives as long as the page: the browser calls its frames after main returns.
    auto* session = new PageSession{std::get<shell::Options>(parsed), {}, {}, {}, {}, {}};
    if (session->options.mode == shell::Options::Mode::Headless)
        return PlayScriptInPage(*session);
    if (!Launch(*session)) {
        Tell("failed");
        return shell::kExitFailure;
    }
    shell::FrameHooks hooks;
    hooks.now = shell::SteadySeconds;
    hooks.collect = [session](shell::InputQueue&) { return session->input->collect(); };
    hooks.draw = [] { pond::Director::getInstance().drawScene(); };
    // The page calls back at its own rate and never while the tab is hidden: nothing to wait for.
    hooks.pause = [](double) {};
    hooks.rest = [](double) {};
    session->loop = std::make_unique<shell::FrameLoop>(pond::Application::getInstance(),
                                                       std::move(hooks));
    session->input.emplace(session->window, session->loop->input());
    session->loop->start();
    Tell("playing");
    emscripten_set_main_loop_arg(Frame, session, 0, false);
    return shell::kExitOk;
}
