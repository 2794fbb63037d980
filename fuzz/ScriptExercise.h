#pragma once

#include "Script.h"

#include <string>

// What the script-reader fuzz target does with one input, shared with the test that replays the
// kept inputs. False when a property that must hold for every script is broken: every command
// read stays within the script's bounds, and an error names a line of the text with a reason
// short enough for one line.
namespace fuzzing {

inline bool ExerciseScript(const std::string& text) {
    const shell::ParsedScript script = shell::ParseScript(text);
    int lastLine = 0;
    for (const shell::ScriptCommand& command : script.commands) {
        if (command.line <= lastLine) return false;
        if (!(command.seconds >= 0.0 && command.seconds <= shell::kMaxWaitSeconds)) return false;
        if (command.kind == shell::ScriptCommand::Kind::Shot &&
            (command.shotFile.find('/') != std::string::npos ||
             !command.shotFile.ends_with(".png")))
            return false;
        lastLine = command.line;
    }
    if (!script.error) return true;
    constexpr std::size_t kLongestReason = 400; // 80 quoted bytes, each at most 4 characters
    return script.error->line > lastLine && !script.error->reason.empty() &&
           script.error->reason.size() <= kLongestReason;
}

} // namespace fuzzing
