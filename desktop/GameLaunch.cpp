#include "GameLaunch.h"

#include "HeadlessRunner.h"
#include "Json.h"
#include "ResourceRoot.h"
#include "SaveFolder.h"
#include "Script.h"

#include "app/GameEntry.h"
#include "app/RequiredData.h"
#include "l10n/LocalizationManager.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/LoggingAudioBackend.h>
#include <pond/base/Log.h>
#include <pond/base/Random.h>
#include <pond/platform/Application.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/scene/Director.h>

#include <cstdio>
#include <system_error>

namespace shell {

namespace {

constexpr float kDesignWidth = 1136.f;
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true; // a developer's own build has the developer tools
#endif
constexpr float kStandInVideoSeconds = 1.f; // how long a --fake-ads video plays

// Both log sinks get this function, so entries are timed by the director's total time, not by the
// wall clock.
double GameTime() {
    return pond::Director::getInstance().getTotalTime();
}

// The game's language for --lang: the language of the locale or code given, or English (said
// in one line) when the game does not speak it.
std::string GameLanguage(const Options& options) {
    const std::string& code = options.language;
    if (code == "en" || l10n::LocalizationManager::GetLanguage(code) != l10n::Language::English)
        return code;
    pond::logWarning("--lang " + QuoteInput(options.languageAsked) +
                     " is not a language of the game (en, de, es, fr, it, pt, ja, ko, ru, zh); "
                     "playing in English");
    return "en";
}

// Why the settings file named by --store cannot be used, before anything is made beside it;
// empty when it can. Its folder is never made: a mistyped folder gives this line, not a new
// folder with a fresh store in it.
std::string StoreArgumentProblem(const std::filesystem::path& store) {
    std::error_code error;
    if (std::filesystem::is_directory(store, error))
        return "--store " + QuoteInput(store.string()) +
               " is a folder; it takes the settings file (e.g. " +
               QuoteInput((store / "settings.db").string()) + ")";
    const std::filesystem::path folder = store.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        return "--store " + QuoteInput(store.string()) + ": there is no folder " +
               QuoteInput(folder.string()) + " (it is not made for you)";
    return {};
}

} // namespace

std::string StorePathFor(const Options& options) {
    if (!options.storePath.empty()) return options.storePath;
    return DefaultStorePath().string();
}

// Keeps a reference, not a copy: the Options must outlive this object.
GameLaunch::GameLaunch(const Options& options) : options_(options) {}

GameLaunch::~GameLaunch() {
    // The logging wrapper refers to this object's log: put the silent back end back first.
    pond::AudioEngine::getInstance().setBackend(nullptr);
    // Members are destroyed after this body, so the store is closed while storeLock_ still exists.
    // The result is dropped; a caller that needs it calls finish() itself first.
    finish();
}

bool GameLaunch::finish() {
    return pond::SettingsStore::getInstance().close().empty();
}

bool GameLaunch::openLogs() {
    bool ok = true;
    // open() stands left of && so that a failed first log does not keep the second from being
    // opened.
    if (!options_.analyticsLog.empty()) ok = analyticsLog_.open(options_.analyticsLog) && ok;
    if (!options_.audioLog.empty()) ok = audioLog_.open(options_.audioLog) && ok;
    return ok;
}

void GameLaunch::installAudio(std::unique_ptr<pond::AudioBackend> device) {
    // The wrapper takes ownership of the device; without an open log the device is installed bare.
    if (audioLog_.isOpen())
        device = std::make_unique<pond::LoggingAudioBackend>(std::move(device),
                                                             AudioLogSink(audioLog_, GameTime));
    pond::AudioEngine::getInstance().setBackend(std::move(device));
}

AnalyticsSink GameLaunch::analyticsSink() {
    AnalyticsSink log = analyticsLog_.isOpen() ? AnalyticsLogSink(analyticsLog_, GameTime)
                                               : AnalyticsSink();
    return [this, log = std::move(log)](const std::string& event,
                                        const std::map<std::string, std::string>& params) {
        ++eventsLogged_[event];
        if (log) log(event, params);
    };
}

int GameLaunch::eventsLogged(const std::string& event) const {
    const auto found = eventsLogged_.find(event);
    return found == eventsLogged_.end() ? 0 : found->second;
}

bool GameLaunch::prepareEngine() {
    std::error_code error;
    // Absolute, so that no path made from it is resolved against the root a second time.
    const std::filesystem::path assets = std::filesystem::absolute(
        options_.assetsDir.empty() ? FindAssetsRoot(ExecutableDir())
                                   : std::filesystem::path(options_.assetsDir),
        error);
    if (!std::filesystem::is_directory(assets, error)) {
        pond::logWarning("the game cannot start: no assets folder at " + assets.string() +
                         " (use --assets DIR)");
        return false;
    }
    if (!std::filesystem::is_directory(assets / "data", error)) {
        pond::logWarning("the game cannot start: " + assets.string() +
                         " is not the game's assets folder (it has no data folder; use --assets "
                         "DIR)");
        return false;
    }
    pond::FileUtils::getInstance().setResourceRoot(assets.lexically_normal().string());
    if (const std::string broken = app::FindBrokenRequiredData(); !broken.empty()) {
        pond::logWarning(broken);
        return false;
    }

    const std::string store = StorePathFor(options_);
    if (!options_.storePath.empty()) {
        if (const std::string problem = StoreArgumentProblem(store); !problem.empty()) {
            pond::logWarning(problem);
            failureStatus_ = kExitUsage;
            return false;
        }
    }
    if (!store.empty()) {
        storeLock_ = std::make_unique<StoreLock>(store);
        if (storeLock_->state() == StoreLock::State::Busy) {
            pond::logWarning("another game is using the settings store " + store);
            failureStatus_ = kExitStoreBusy;
            return false;
        }
        pond::SettingsStore::getInstance().open(store);
    }
    if (!options_.language.empty()) pond::Application::setLanguageOverride(GameLanguage(options_));
    pond::Application::setVersion(DORVANEL_VERSION);
    if (options_.seed) pond::seedRandom(*options_.seed);
    if (!options_.date.empty()) app::SetToday(options_.date);
    return true;
}

pond::Application* GameLaunch::launch(pond::Size framePixels) {
    failureStatus_ = kExitFailure;
    if (!prepareEngine()) return nullptr;
    pond::Director& director = pond::Director::getInstance();
    director.setDesignWidth(kDesignWidth);
    director.setFrameSize(framePixels);
    app::SetAnalyticsSink(analyticsSink());
    app::SetDeveloperMode(options_.developer || kDebugBuild);
    if (options_.fakeAds) app::UseStandInAds(kStandInVideoSeconds);
    app::UseMouseWording(); // played with a mouse and keys
    pond::Application* application = app::GetApplication();
    if (application == nullptr || !application->applicationDidFinishLaunching()) {
        pond::logWarning("the game did not launch");
        return nullptr;
    }
    return application;
}

int PrintSettings(const Options& options) {
    const std::string store =
        options.storePath.empty() ? DefaultStorePath(false).string() : options.storePath;
    pond::SettingsStore& settings = pond::SettingsStore::getInstance();
    std::error_code error;
    // No file yet is an empty store; a file that cannot be read is a failure, left as it is.
    if (!store.empty() && !settings.openReadOnly(store) && std::filesystem::exists(store, error))
        return kExitFailure;
    const std::string json = SettingsJson(settings.entries());
    std::printf("%s\n", json.c_str());
    pond::SettingsStore::getInstance().close();
    return 0;
}

} // namespace shell
