/*
 * Turns each heard event into one line of script text, with waits before it for the steps that
 * passed. Callers give absolute step numbers, which should not go down, and written_ remembers how
 * many are already covered, so just the difference is written.
 */
#include "InputRecorder.h"

#include "Script.h"

#include <fmt/format.h>

#include <algorithm>

namespace shell {

namespace {

// The shortest text that reads back as the same float.
std::string Number(float value) {
    return fmt::format("{}", value);
}

std::string Touch(const char* word, const InputEvent& event) {
    // The amount of force is not kept: a maxForce above 0 marks the touch as hard, whatever the
    // force was.
    const bool hard = event.maxForce > 0.f;
    return fmt::format("{} {} {}{}", word, Number(event.at.x), Number(event.at.y),
                       hard ? " hard" : "");
}

std::string LineFor(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::TouchDown:
        return Touch("down", event);
    case Kind::TouchMove:
        return Touch("move", event);
    case Kind::TouchUp:
        return Touch("up", event);
    case Kind::KeyPress:
        return fmt::format("press {}", KeyName(event.key));
    case Kind::KeyRelease:
        return fmt::format("release {}", KeyName(event.key));
    case Kind::Background:
        return "background";
    case Kind::Foreground:
        return "foreground";
    case Kind::TuningScreen:
        return "tuning";
    case Kind::DailyCourse:
        return "daily";
    }
    return {};
}

} // namespace

InputRecorder::InputRecorder(std::FILE* out, float step, const std::string& replay)
    : out_(out), step_(step) {
    line("# A recorded session of Dorvanel. Replay it from the settings file it started with:");
    line("#   " + replay);
}

void InputRecorder::heard(const InputEvent& event, std::uint64_t step) {
    waitUntil(step);
    line(LineFor(event));
}

// The closing wait lets the replay run on to the session's last step instead of ending at the last
// input.
void InputRecorder::finish(std::uint64_t steps) {
    waitUntil(steps);
}

void InputRecorder::waitUntil(std::uint64_t step) {
    // Whole numbers of steps, each wait within what a script allows: the replay rounds the
    // seconds back to exactly that many frames.
    const auto longest =
        static_cast<std::uint64_t>(kMaxWaitSeconds / static_cast<double>(step_)) - 1;
    // With a step of 0.5 s, longest is 3600 / 0.5 - 1 = 7199, so 10000 steps become waits of
    // 3599.5 and 1400.5 seconds. longest has to be at least 1, or written_ would not advance.
    while (step > written_) {
        const std::uint64_t steps = std::min(step - written_, longest);
        const double seconds = static_cast<double>(steps) * static_cast<double>(step_);
        line(fmt::format("wait {:.6f}", seconds));
        written_ += steps;
    }
}

void InputRecorder::line(const std::string& text) {
    // With no file the text is dropped, while waitUntil still counts its steps.
    if (out_ == nullptr) return;
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

} // namespace shell
