#pragma once

#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"

#include <optional>
#include <string>

namespace pond {
class Application;
class SdlRenderBackend;
} // namespace pond

namespace shell {

// Exit statuses of the shell.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;   // the game did not launch, a shot or log could not be written
constexpr int kExitUsage = 2;     // bad arguments or a bad script line
constexpr int kExitStoreBusy = 3; // another game is using the same settings store
constexpr int kExitNotSaved = 4;  // the game ran, but progress could not be saved

// The script a headless run plays: the --script file, or one wait of --seconds. A bad line, a
// shot without a shots folder or an unreadable file gives an error ("line N: reason").
struct LoadedScript {
    ParsedScript script;
    std::string error;
};
LoadedScript LoadHeadlessScript(const Options& options);

// Shots for a script: each draws the director's current frame with `renderer` and writes it as
// the named PNG in `folder`.
ScriptRunner::ShotWriter ShotsInto(pond::SdlRenderBackend& renderer, std::string folder);

// Plays the script on a launched game, drawing its shots with `renderer` (none without one);
// false when a shot failed. A shots folder given to a script without shots gets the last
// frame, as final.png (unless the game closed its screen).
bool PlayScript(const ParsedScript& script, const Options& options, pond::Application* application,
                pond::SdlRenderBackend* renderer);

// Runs the game on an off-screen surface at a fixed step; the exit status.
int RunHeadless(const Options& options);

// A short headless run with a few taps and screenshots into a new temporary folder, for
// machines without a display; the exit status.
int RunDemo(const Options& options);

} // namespace shell
