#pragma once

#include "JsonLines.h"
#include "Options.h"
#include "StoreLock.h"

#include <pond/base/Geometry.h>

#include <map>
#include <memory>
#include <string>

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
    // `framePixels` and launches the game. Null when the game did not launch (said in one line);
    // failureStatus() then tells why.
    pond::Application* launch(pond::Size framePixels);
    int failureStatus() const { return failureStatus_; }
    // Closes the settings store after a last try at what is still unsaved; false when something
    // was not saved (named in one line on stderr).
    bool finish();

    // Where analytics events go once the game reports them: counted, and logged when there is
    // a log.
    AnalyticsSink analyticsSink();
    // How many events of that name the game reported so far (a script's await waits on it).
    int eventsLogged(const std::string& event) const;

private:
    bool prepareEngine();

    const Options& options_;
    std::unique_ptr<StoreLock> storeLock_;
    int failureStatus_ = 1;
    JsonLinesFile analyticsLog_;
    JsonLinesFile audioLog_;
    std::map<std::string, int> eventsLogged_;
};

// Prints the settings store as one JSON line, reading it only; the exit status.
int PrintSettings(const Options& options);

// The settings file to use: the one named on the command line, or the one in the save folder.
std::string StorePathFor(const Options& options);

} // namespace shell
