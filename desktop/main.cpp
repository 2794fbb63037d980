// The desktop activity layer: reads the command line and runs the game in a window, headless,
// or prints the settings store.
#include "GameLaunch.h"
#include "HeadlessRunner.h"
#include "Options.h"
#include "Script.h"
#include "WindowRunner.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

// Sanitizer builds: the session bus library keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = shell::ParseOptions(args);
    if (const auto* error = std::get_if<shell::OptionsError>(&parsed)) {
        std::fprintf(stderr, "dorvanel: %s (%s)\n", error->message.c_str(), shell::kHelpHint);
        return shell::kExitUsage;
    }
    const shell::Options& options = std::get<shell::Options>(parsed);
    switch (options.mode) {
    case shell::Options::Mode::Help:
        std::printf("%s%s", shell::kUsage, shell::kScriptHelp);
        return shell::kExitOk;
    case shell::Options::Mode::Version:
        std::printf("%s\n", shell::kVersion);
        return shell::kExitOk;
    case shell::Options::Mode::PrintSettings:
        return shell::PrintSettings(options);
    case shell::Options::Mode::Headless:
        return shell::RunHeadless(options);
    case shell::Options::Mode::Window:
        break;
    }
    if (const auto status = shell::RunWindow(options)) return *status;
    return shell::RunDemo(options);
}
