#include "HeadlessRunner.h"

#include "GameLaunch.h"
#include "InputQueue.h"
#include "ScriptRunner.h"

#include <pond/audio/RecordingAudioBackend.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace shell {

namespace {

constexpr const char* kFinalShot = "final.png";

// About fifteen seconds of the game: the menu's frog tapped, a first run's two tutorial pages
// turned by taps, the frog set running and jumping, a shot at each stage. The taps after the
// menu's land on the world, away from the perk offer in the bottom right corner.
constexpr const char* kDemoScript = "wait 3\n"
                                    "shot demo-1-start\n"
                                    "tap 568 320\n"
                                    "wait 1.5\n"
                                    "tap 300 400\n"
                                    "wait 0.5\n"
                                    "tap 300 400\n"
                                    "wait 1.5\n"
                                    "tap 300 400\n"
                                    "wait 3\n"
                                    "shot demo-2-after-tap\n"
                                    "tap 300 400\n"
                                    "wait 0.5\n"
                                    "tap 300 400\n"
                                    "wait 3\n"
                                    "shot demo-3-later\n"
                                    "wait 2.5\n"
                                    "shot demo-4-end\n";

// The script's whole text, or the reason there is none. Reads at most one byte past the limit,
// so an endless source (a device, a pipe) is refused instead of read forever.
std::optional<std::string> ReadScript(const std::string& path, std::string& problem) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        problem = "the script " + QuoteInput(path) + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read the script " + QuoteInput(path);
        return std::nullopt;
    }
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        problem = "cannot read the script " + QuoteInput(path);
        return std::nullopt;
    }
    if (text.size() > kMaxScriptBytes) {
        problem = "the script " + QuoteInput(path) + " is larger than " +
                  std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    return text;
}

std::string CheckShots(const ParsedScript& script, const Options& options) {
    if (!options.shotsDir.empty()) return {};
    for (const ScriptCommand& command : script.commands)
        if (command.kind == ScriptCommand::Kind::Shot)
            return "line " + std::to_string(command.line) + ": shot needs a --shots folder";
    return {};
}

bool PrepareShotsFolder(const std::string& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    std::fprintf(stderr, "dorvanel: cannot create the shots folder %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return false;
}

bool HasShot(const ParsedScript& script) {
    return std::any_of(script.commands.begin(), script.commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Shot; });
}

} // namespace

bool PlayScript(const ParsedScript& script, const Options& options, pond::Application* application,
                pond::SdlRenderBackend* renderer, const GameLaunch& launch) {
    ScriptRunner::ShotWriter shots;
    if (renderer != nullptr) {
        renderer->setDesignSize(pond::Director::getInstance().getWinSize());
        shots = ShotsInto(*renderer, options.shotsDir);
    }
    InputQueue input;
    ScriptRunner runner(input, application, options.step, shots,
                        [&launch](const std::string& event) { return launch.eventsLogged(event); });
    const bool scriptShotsOk = runner.run(script.commands);
    if (options.shotsDir.empty() || HasShot(script) || !shots) return scriptShotsOk;
    if (pond::Director::getInstance().getRunningScene() == nullptr) {
        std::fprintf(stderr, "dorvanel: the game closed its screen; no %s\n", kFinalShot);
        return scriptShotsOk;
    }
    return shots(kFinalShot);
}

namespace {

volatile std::sig_atomic_t gStopAsked = 0;

extern "C" void AskToStop(int) {
    gStopAsked = 1;
}

// While this lives, SIGTERM and SIGINT end a headless run at the next frame as the game's own
// quit would: the store is closed and the exit status is the run's (a long session can be ended
// by the clock from outside and still be checked for leaks).
class StopOnSignal {
public:
    StopOnSignal() {
        gStopAsked = 0;
        previousTerm_ = std::signal(SIGTERM, AskToStop);
        previousInt_ = std::signal(SIGINT, AskToStop);
        pond::Director::getInstance().getScheduler().schedule(
            [](float) {
                if (gStopAsked != 0) pond::Director::getInstance().end();
            },
            this, 0.f, pond::Scheduler::kRepeatForever, 0.f, "stop on signal");
    }
    ~StopOnSignal() {
        pond::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
        std::signal(SIGTERM, previousTerm_);
        std::signal(SIGINT, previousInt_);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    void (*previousTerm_)(int) = SIG_DFL;
    void (*previousInt_)(int) = SIG_DFL;
};

} // namespace

ScriptRunner::ShotWriter ShotsInto(pond::SdlRenderBackend& renderer, std::string folder) {
    return [&renderer, folder = std::move(folder)](const std::string& file) {
        pond::Director& director = pond::Director::getInstance();
        pond::RenderBackend* const previous = director.getRenderBackend();
        director.setRenderBackend(&renderer);
        director.drawScene();
        director.setRenderBackend(previous);
        return renderer.writeScreenshot((std::filesystem::path(folder) / file).string());
    };
}

LoadedScript LoadHeadlessScript(const Options& options) {
    LoadedScript loaded;
    if (options.scriptPath.empty()) {
        ScriptCommand wait;
        wait.kind = ScriptCommand::Kind::Wait;
        wait.seconds = options.seconds.value_or(0.0);
        loaded.script.commands.push_back(wait);
        return loaded;
    }
    const std::optional<std::string> text = ReadScript(options.scriptPath, loaded.error);
    if (!text) return loaded;
    loaded.script = ParseScript(*text);
    if (loaded.script.error)
        loaded.error = "line " + std::to_string(loaded.script.error->line) + ": " +
                       loaded.script.error->reason;
    else
        loaded.error = CheckShots(loaded.script, options);
    return loaded;
}

int RunHeadless(const Options& options) {
    const LoadedScript loaded = LoadHeadlessScript(options);
    if (!loaded.error.empty()) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return kExitUsage;
    }
    if (!PrepareShotsFolder(options.shotsDir)) return kExitFailure;

    GameLaunch launch(options);
    const bool logsOk = launch.openLogs();
    // Nothing reads the recorded calls here: keep few, so a long session does not grow.
    constexpr std::size_t kKeptAudioCalls = 256;
    launch.installAudio(std::make_unique<pond::RecordingAudioBackend>(kKeptAudioCalls));
    // Textures belong to a renderer: make it before the game loads any.
    const std::unique_ptr<pond::SdlRenderBackend> renderer =
        pond::SdlRenderBackend::createOffscreen(options.width, options.height);
    pond::Director& director = pond::Director::getInstance();
    director.setRenderBackend(renderer.get());
    director.setFixedStep(options.step);
    const StopOnSignal stop; // from the launch on
    pond::Application* application =
        launch.launch({static_cast<float>(options.width), static_cast<float>(options.height)});
    const bool shotsOk =
        application != nullptr && PlayScript(loaded.script, options, application, renderer.get(), launch);
    director.setRenderBackend(nullptr);
    if (application == nullptr) return launch.failureStatus();
    if (!launch.finish()) return kExitNotSaved;
    return shotsOk && logsOk ? kExitOk : kExitFailure;
}

int RunDemo(const Options& options) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime != nullptr && *runtime == '/' ? std::string(runtime) : "/tmp") +
                         "/dorvanel-demo-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "dorvanel: cannot create a folder for the demo's screenshots\n");
        return kExitFailure;
    }
    std::printf("dorvanel: demo screenshots go to %s\n", folder.c_str());
    std::fflush(stdout);
    const std::string scriptPath = folder + "/demo.script";
    std::ofstream(scriptPath) << kDemoScript;
    Options demo = options;
    demo.mode = Options::Mode::Headless;
    demo.scriptPath = scriptPath;
    demo.shotsDir = folder;
    // A fresh player each time: the demo never touches the real save.
    if (demo.storePath.empty()) demo.storePath = folder + "/settings.db";
    if (demo.analyticsLog.empty()) demo.analyticsLog = folder + "/events.jsonl";
    return RunHeadless(demo);
}

} // namespace shell
