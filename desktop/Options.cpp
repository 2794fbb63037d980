/*
 * Turns the command line into an Options value or the first problem found. ParseOptions splits
 * each argument into a name and an optional value; ReadArgument sets the plain flags itself and
 * looks the others up in a table of setters, which check a value before storing it. Names that
 * were accepted are collected, and rules between flags are checked after the loop, so the order of
 * the arguments does not matter to them.
 */
#include "Options.h"

#include "Script.h"

#include "app/GameEntry.h"

#include <pond/base/Numbers.h>
#include <pond/platform/Application.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace shell {

// The assertion below guards the script limits alone; the default step, the exit statuses and the
// list of arguments have to be kept in line with the code by hand.
const char* const kUsage =
    "usage: dorvanel [--assets DIR] [--store FILE] [--lang CODE] [--seed N] [--date DAY]\n"
    "                [--analytics-log FILE] [--audio-log FILE] [--record FILE] [--developer]\n"
    "                [--fake-ads]\n"
    "       dorvanel --headless [--step S] [--seconds S | --script FILE] [--shots DIR]\n"
    "                [--assets DIR] [--store FILE] [--lang CODE] [--seed N] [--date DAY]\n"
    "                [--size WxH]\n"
    "                [--analytics-log FILE] [--audio-log FILE] [--developer] [--fake-ads]\n"
    "       dorvanel --print-settings [--store FILE]\n"
    "       dorvanel --help | --version\n"
    "A headless run steps --step seconds per frame (default 1/120) and, without --seconds or\n"
    "--script, stops right after the launch. --seconds and each script wait are at most 3600;\n"
    "a script is at most 16 MiB. --store names the settings file, in a folder that exists.\n"
    "--lang takes a language code or a locale name (pt, pt_BR, de_DE.UTF-8, de-AT). Exit\n"
    "status: 0 done, 1 failed, 2 bad arguments or a bad script line, 3 another game is using\n"
    "the settings store, 4 progress could not be saved (the game played on and kept it in\n"
    "memory). --record writes the session's input as a script that a headless run with the\n"
    "same --seed (and --date) replays. --date YYYY-MM-DD is the day whose course the menu's\n"
    "day's-course button lays (default: today's date in UTC). --developer lets F2 (a script's\n"
    "\"tuning\") open the tuning screen during a run, as a debug build always does. --fake-ads\n"
    "stands in for the ad service, which this platform does not have: videos and interstitials\n"
    "are always there, and a video rewards and closes after one second of game time.\n";

const char* const kHelpHint = "dorvanel --help lists the arguments";

// DORVANEL_VERSION must be a string literal, since the two are joined by literal concatenation.
const char* const kVersion = "dorvanel " DORVANEL_VERSION;
static_assert(kMaxWaitSeconds == 3600.0 && kMaxScriptBytes == 16 * 1024 * 1024,
              "the usage text above states the script limits");

namespace {

using Setter = std::function<std::optional<std::string>(Options&, const std::string&)>;

// The whole text has to be the number: "12px" is refused because parsing stops before the end.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = pond::FromChars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Makes the setter for one string field. An empty value, as in "--store=", is refused, so an empty
// field goes on meaning that the option was not given.
Setter Text(std::string Options::*member) {
    return [member](Options& o, const std::string& v) -> std::optional<std::string> {
        if (v.empty()) return "needs a value";
        o.*member = v;
        return std::nullopt;
    };
}

// "640x480" is split at the first x into 640 and 480; "640x480x2" fails because "480x2" is not a
// number. Both halves are checked before either is stored, so a refused size leaves the options as
// they were.
std::optional<std::string> SetSize(Options& o, const std::string& v) {
    const std::size_t x = v.find('x');
    const auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
        return "takes WIDTHxHEIGHT in pixels, 16 to 8192 each";
    o.width = *w;
    o.height = *h;
    return std::nullopt;
}

// Built once, on the first call. A setter returns nothing on success, or the end of a sentence
// that ReadArgument puts the option's name in front of: "--size" and "takes WIDTHxHEIGHT in
// pixels...".
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> options{
        {"--step",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto step = ParseNumber<double>(v);
             // Below a thousandth of a second a script's minute is tens of thousands of frames.
             constexpr double kShortestStep = 0.001;
             // A NaN compares false against both limits, so the range test alone would let it
             // through; isfinite stops it. The check is done in double, before the value is
             // narrowed to float.
             if (!step || !std::isfinite(*step) || *step < kShortestStep || *step > 1.0)
                 return "takes seconds from 0.001 to 1";
             o.step = static_cast<float>(*step);
             return std::nullopt;
         }},
        {"--seconds",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seconds = ParseNumber<double>(v);
             if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 ||
                 *seconds > kMaxWaitSeconds)
                 return "takes seconds, 0 to 3600";
             o.seconds = *seconds;
             return std::nullopt;
         }},
        {"--seed",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seed = ParseNumber<std::uint32_t>(v);
             if (!seed) return "takes a whole number from 0 to 4294967295";
             o.seed = *seed;
             return std::nullopt;
         }},
        {"--size", SetSize},
        {"--date",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (!app::IsDay(v)) return "takes a day as YYYY-MM-DD";
             o.date = v;
             return std::nullopt;
         }},
        {"--script", Text(&Options::scriptPath)},
        {"--shots", Text(&Options::shotsDir)},
        {"--assets", Text(&Options::assetsDir)},
        {"--store", Text(&Options::storePath)},
        {"--lang",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return "needs a value";
             // Both forms are kept: the language code derived from the locale name, and the text
             // as it was typed.
             o.language = pond::LanguageCodeFromLocale(v);
             o.languageAsked = v;
             return std::nullopt;
         }},
        {"--analytics-log", Text(&Options::analyticsLog)},
        {"--audio-log", Text(&Options::audioLog)},
        {"--record", Text(&Options::recordPath)},
    };
    return options;
}

// Flags that only make sense for one mode, checked once everything is read.
std::optional<std::string> CheckCombination(const Options& o,
                                            const std::vector<std::string>& seen) {
    // The names in `seen` carry no value, so "--step=0.01" and "--step 0.01" are both found as
    // "--step".
    const auto given = [&](const char* name) {
        return std::find(seen.begin(), seen.end(), name) != seen.end();
    };
    if (o.mode != Options::Mode::Headless) {
        for (const char* name : {"--step", "--seconds", "--script", "--shots", "--size"})
            if (given(name)) return std::string(name) + " needs --headless";
    }
    if (o.mode != Options::Mode::Window && given("--record"))
        return "--record needs the window (it records a player's input)";
    if (o.mode == Options::Mode::PrintSettings) {
        // Lists what is allowed, not what is refused, so a newly added option is turned away here
        // until it is named.
        for (const auto& name : seen)
            if (name != "--store" && name != "--print-settings")
                return name + " does not go with --print-settings";
    }
    if (given("--seconds") && given("--script")) return "--seconds and --script exclude each other";
    return std::nullopt;
}

// Reads one argument (and its value, from the next argument unless given with '=').
std::optional<std::string> ReadArgument(Options& options, const std::string& name,
                                        std::optional<std::string> value,
                                        const std::vector<std::string>& args, std::size_t& i) {
    // Flags are matched only when bare: "--developer=1" falls through to the table, is not found
    // there and is reported as unknown.
    const bool bare = !value.has_value();
    if (name == "--developer" && bare) {
        options.developer = true;
        return std::nullopt;
    }
    if ((name == "--headless" || name == "--print-settings") && bare) {
        const Options::Mode mode =
            name == "--headless" ? Options::Mode::Headless : Options::Mode::PrintSettings;
        // Window is the default and stands for no mode chosen yet; giving the same mode twice is
        // accepted.
        if (options.mode != Options::Mode::Window && options.mode != mode)
            return "--headless and --print-settings exclude each other";
        options.mode = mode;
        return std::nullopt;
    }
    if (name == "--fake-ads" && bare) {
        options.fakeAds = true;
        return std::nullopt;
    }
    const auto it = ValueOptions().find(name);
    // `i` has not moved yet, so args[i] is the argument as typed, with any "=value" part.
    if (it == ValueOptions().end()) return "unknown argument '" + QuoteInput(args[i]) + "'";
    if (bare && i + 1 >= args.size()) return name + " needs a value";
    // Moves the caller's index too, so the loop in ParseOptions does not read the value as an
    // argument. The next argument is taken whatever it looks like: in "--store --headless" the
    // second becomes the file name.
    if (bare) value = args[++i];
    if (auto problem = it->second(options, *value)) return name + " " + *problem;
    return std::nullopt;
}

} // namespace

std::variant<Options, OptionsError> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> seen;
    std::optional<Options::Mode> asked; // --help or --version
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Split at the first '=', so "--store=a=b" gives the value "a=b". The value is copied out
        // before the name is cut short, as both come from the same string.
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if ((name == "--help" || name == "-h") && !value) {
            asked = Options::Mode::Help;
            continue;
        }
        if (name == "--version" && !value) {
            // Help wins over version in either order: a later --help replaces Version, and a later
            // --version leaves Help alone.
            if (asked != Options::Mode::Help) asked = Options::Mode::Version;
            continue;
        }
        if (auto problem = ReadArgument(options, name, value, args, i))
            return OptionsError{*problem};
        seen.push_back(name);
    }
    // --help and --version answer whatever else was given, as long as all of it is valid.
    if (asked) {
        // Returns before the combination check, so "--step 0.01 --help" shows the help although
        // --step needs --headless. A bad value or an unknown argument has already been refused in
        // the loop.
        options.mode = *asked;
        return options;
    }
    if (auto problem = CheckCombination(options, seen)) return OptionsError{*problem};
    return options;
}

} // namespace shell
