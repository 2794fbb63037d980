#pragma once

#include "JsonLines.h"
#include "Options.h"

#include <pond/base/Geometry.h>

#include <memory>

namespace pond {
class Application;
class AudioBackend;
} // namespace pond

namespace shell {

// What both runners do around the game: resources, settings store, language, seed, the logs
// that were asked for, the sound back end and the launch itself.
class GameLaunch {
public:
    explicit GameLaunch(const Options& options);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // Opens the logs that were named; false when one cannot be opened (already reported).
    bool openLogs();
    // Installs `device` for sound, wrapped so every call lands in the audio log when there is one.
    void installAudio(std::unique_ptr<pond::AudioBackend> device);
    // Points the engine at the assets and the store, sets the design size for a frame of
    // `framePixels` and launches the game. Null when the game did not launch.
    pond::Application* launch(pond::Size framePixels);

    // Where analytics events go once the game reports them; does nothing without a log.
    AnalyticsSink analyticsSink();

private:
    void prepareEngine() const;

    const Options& options_;
    JsonLinesFile analyticsLog_;
    JsonLinesFile audioLog_;
};

// Prints the settings store as one JSON line; the exit status.
int PrintSettings(const Options& options);

// The settings file to use: the one named on the command line, or the one in the save folder.
std::string StorePathFor(const Options& options);

} // namespace shell
