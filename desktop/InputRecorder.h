#pragma once

#include "InputQueue.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace shell {

// Writes what the player did as a script for a headless run: each input where the game heard
// it, with waits that are whole steps, so the replay runs the same frames. Every line is
// flushed as it is written: a session that crashed still leaves its recording.
class InputRecorder {
public:
    // `replay` is the command line that replays the file (it goes into the file's first lines).
    InputRecorder(std::FILE* out, float step, const std::string& replay);

    // The game heard `event` just before step number `step`.
    void heard(const InputEvent& event, std::uint64_t step);
    // The session ended after `steps` steps.
    void finish(std::uint64_t steps);

private:
    void waitUntil(std::uint64_t step);
    void line(const std::string& text);

    std::FILE* out_;
    float step_;
    std::uint64_t written_ = 0; // steps the script has waited through so far
};

} // namespace shell
