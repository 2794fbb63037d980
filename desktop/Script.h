#pragma once

#include <pond/base/Geometry.h>
#include <pond/scene/Touch.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One line of a headless run's script, already checked.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Hard,
        Key,
        Press,
        Release,
        Background,
        Foreground,
        Tuning,
        Daily,
        Shot,
        Await,
        Kill,
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;         // 1-based, for messages
    double seconds = 0.0; // Wait
    pond::Vec2 at;        // touch commands, design units, origin bottom left
    bool hard = false;    // down, move, up: at full force
    pond::KeyCode key = pond::KeyCode::None;
    std::string shotFile; // Shot: a bare file name ending in ".png"
    std::string event;    // Await: the analytics event's name
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error; // the first bad line; commands are then incomplete
};

// Bounds on what a script may ask for, so that no script can hang a run or fill the memory.
inline constexpr double kMaxWaitSeconds = 3600.0;           // one wait, in game time
inline constexpr double kMaxScriptSeconds = 10000000.0;     // all waits together (116 days)
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024; // the whole script
inline constexpr std::size_t kMaxQuotedChars = 80;          // of the input, in an error line

// `input` as it may appear in an error line: bytes outside printable ASCII as \xNN, and cut
// after kMaxQuotedChars characters of the input with "...".
std::string QuoteInput(std::string_view input);

// Reads a whole script: one command per line, '#' starts a comment, blank lines are skipped, and
// a UTF-8 byte-order mark at the start is passed over.
// Coordinates are design units with the origin at the bottom left; kScriptHelp lists the
// commands. Parsing stops at the first bad line, so a run never starts on a script it cannot
// finish.
ParsedScript ParseScript(std::string_view text);

// The script commands, as --help lists them.
extern const char* const kScriptHelp;

// "back", "enter", "left", "right", "up", "down", "space", "p" (any case); None otherwise.
pond::KeyCode KeyFromName(std::string_view name);
// The script's name of a key ("back", ...); empty for a key scripts do not have.
std::string_view KeyName(pond::KeyCode key);

} // namespace shell
