#include "GameLaunch.h"

#include "Json.h"
#include "ResourceRoot.h"
#include "SaveFolder.h"

#include "app/GameEntry.h"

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

double GameTime() {
    return pond::Director::getInstance().getTotalTime();
}

} // namespace

std::string StorePathFor(const Options& options) {
    if (!options.storePath.empty()) return options.storePath;
    return DefaultStorePath().string();
}

GameLaunch::GameLaunch(const Options& options) : options_(options) {}

GameLaunch::~GameLaunch() {
    // The logging wrapper refers to this object's log: put the silent back end back first.
    pond::AudioEngine::getInstance().setBackend(nullptr);
    pond::SettingsStore::getInstance().close();
}

bool GameLaunch::openLogs() {
    bool ok = true;
    if (!options_.analyticsLog.empty()) ok = analyticsLog_.open(options_.analyticsLog) && ok;
    if (!options_.audioLog.empty()) ok = audioLog_.open(options_.audioLog) && ok;
    return ok;
}

void GameLaunch::installAudio(std::unique_ptr<pond::AudioBackend> device) {
    if (audioLog_.isOpen())
        device = std::make_unique<pond::LoggingAudioBackend>(std::move(device),
                                                             AudioLogSink(audioLog_, GameTime));
    pond::AudioEngine::getInstance().setBackend(std::move(device));
}

AnalyticsSink GameLaunch::analyticsSink() {
    if (!analyticsLog_.isOpen())
        return [](const std::string&, const std::map<std::string, std::string>&) {};
    return AnalyticsLogSink(analyticsLog_, GameTime);
}

void GameLaunch::prepareEngine() const {
    const std::filesystem::path assets = options_.assetsDir.empty()
                                             ? FindAssetsRoot(ExecutableDir())
                                             : std::filesystem::path(options_.assetsDir);
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error))
        pond::logWarning("no assets folder at " + assets.string() + " (use --assets DIR)");
    pond::FileUtils::getInstance().setResourceRoot(assets.string());

    const std::string store = StorePathFor(options_);
    if (!store.empty()) pond::SettingsStore::getInstance().open(store);
    if (!options_.language.empty()) pond::Application::setLanguageOverride(options_.language);
    pond::Application::setVersion(DORVANEL_VERSION);
    if (options_.seed) pond::seedRandom(*options_.seed);
}

pond::Application* GameLaunch::launch(pond::Size framePixels) {
    prepareEngine();
    pond::Director& director = pond::Director::getInstance();
    director.setDesignWidth(kDesignWidth);
    director.setFrameSize(framePixels);
    app::SetAnalyticsSink(analyticsSink());
    app::SetDeveloperMode(options_.developer || kDebugBuild);
    pond::Application* application = app::GetApplication();
    if (application == nullptr || !application->applicationDidFinishLaunching()) {
        pond::logWarning("the game did not launch");
        return nullptr;
    }
    return application;
}

int PrintSettings(const Options& options) {
    const std::string store = StorePathFor(options);
    if (!store.empty()) pond::SettingsStore::getInstance().open(store);
    const std::string json = SettingsJson(pond::SettingsStore::getInstance().entries());
    std::printf("%s\n", json.c_str());
    pond::SettingsStore::getInstance().close();
    return 0;
}

} // namespace shell
