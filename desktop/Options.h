#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace shell {

// What the command line asked for.
struct Options {
    enum class Mode { Window, Headless, PrintSettings, Help, Version };

    Mode mode = Mode::Window;
    float step = 1.f / 120.f;      // headless fixed time step, seconds
    std::optional<double> seconds; // headless: game time to run
    std::string scriptPath;        // headless: script to play instead
    std::string shotsDir;
    std::string assetsDir; // empty: found next to the executable
    std::string storePath; // empty: the user's save folder
    std::string language;  // a language code ("pt" for pt_BR.UTF-8); empty: from the locale
    std::string languageAsked; // --lang as given, for messages
    std::optional<std::uint32_t> seed;
    std::string date; // --date: the day whose course the day's-course button lays
    int width = 1136; // headless surface, pixels
    int height = 640;
    std::string analyticsLog;
    std::string audioLog;
    std::string recordPath; // window: the script of the player's input goes here
    bool developer = false; // F2 (a script's "tuning") opens the tuning screen in a run
    bool fakeAds = false;   // a stand-in ad service whose videos play for a second
};

struct OptionsError {
    std::string message;
};

// Parses the arguments after the program name; "--name value" and "--name=value" both work.
std::variant<Options, OptionsError> ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;
extern const char* const kHelpHint; // the hint that follows a bad argument's line
extern const char* const kVersion; // "dorvanel 1.0.0"

} // namespace shell
