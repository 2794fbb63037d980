/*
 * Plays checked script commands against the director in fixed time steps. run passes them in order
 * to execute, which itself handles those that take frames, write a shot or stop the run; the
 * others go to queue, which leaves input waiting for the next frame. frame delivers that input and
 * advances the game by one step. The failure flag and the counts of awaits stay in the runner, so
 * a second run would carry on from them.
 */
#include "ScriptRunner.h"

#include <pond/scene/Director.h>

#include <cmath>
#include <csignal>
#include <cstdio>

namespace shell {

namespace {

constexpr float kHardForce = 1.f; // a hard press moves in place at its maximum force

} // namespace

ScriptRunner::ScriptRunner(InputQueue& input, pond::Application* application, float step,
                           ShotWriter shots, EventCount events)
    : input_(input), application_(application), step_(step), shots_(std::move(shots)),
      events_(std::move(events)) {}

std::uint64_t ScriptRunner::FramesFor(double seconds, float step) {
    // Written as negations so that NaN also gives no frames.
    if (!(seconds > 0.0) || !(step > 0.f)) return 0;
    // With a float step of 1/120, 0.1 s divides to just under 12; rounding gives 12 frames where
    // truncation would give 11.
    return static_cast<std::uint64_t>(std::llround(seconds / static_cast<double>(step)));
}

bool ScriptRunner::ended() const {
    return pond::Director::getInstance().isEnded();
}

void ScriptRunner::frame() {
    // Delivery comes first so that the step below already sees the input.
    input_.deliver(application_);
    pond::Director::getInstance().mainLoop(step_);
    ++frames_;
}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands)
        if (ended() || !execute(command)) break;
    // A final tap, for example, still has its touch up waiting here.
    if (!input_.empty() && !ended()) frame();
    return shotsOk_;
}

bool ScriptRunner::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    using Touch = InputEvent::Kind;
    switch (command.kind) {
    case Kind::Wait:
        for (std::uint64_t i = FramesFor(command.seconds, step_); i > 0 && !ended(); --i)
            frame();
        return true;
    case Kind::Tap:
        input_.touch(Touch::TouchDown, command.at);
        frame();
        // The up stays queued, so a shot straight after a tap comes before the release.
        input_.touch(Touch::TouchUp, command.at);
        return true;
    case Kind::Hard:
        input_.touch(Touch::TouchDown, command.at, 0.f, kHardForce);
        frame();
        input_.touch(Touch::TouchMove, command.at, kHardForce, kHardForce);
        frame();
        input_.touch(Touch::TouchUp, command.at, kHardForce, kHardForce);
        return true;
    case Kind::Key:
        input_.key(command.key, true);
        frame();
        input_.key(command.key, false);
        return true;
    case Kind::Shot:
        // A failed shot does not stop the run, but makes run return false at the end.
        if (!shots_ || !shots_(command.shotFile)) shotsOk_ = false;
        return true;
    case Kind::Await:
        if (await(command)) return true;
        shotsOk_ = false;
        return false;
    case Kind::Kill:
        // SIGKILL cannot be caught and flushes nothing, so buffered stdio output would be lost
        // without this.
        std::fflush(nullptr);
        std::raise(SIGKILL);
        return false;
    case Kind::Quit:
        return false;
    default:
        queue(command);
        return true;
    }
}

bool ScriptRunner::await(const ScriptCommand& command) {
    // The n-th await of an event waits for its n-th report, which may have come already.
    const int wanted = ++awaited_[command.event];
    // Without an event counter this stays false, and the await runs to its limit.
    const auto arrived = [&] { return events_ && events_(command.event) >= wanted; };
    for (std::uint64_t i = FramesFor(command.seconds, step_); i > 0 && !arrived() && !ended(); --i)
        frame();
    // Asked again because the event may arrive in the last frame the loop allows.
    if (arrived() || ended()) return true;
    std::fprintf(stderr, "line %d: no %s event within %g s of game time\n", command.line,
                 command.event.c_str(), command.seconds);
    return false;
}

void ScriptRunner::queue(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    using Touch = InputEvent::Kind;
    switch (command.kind) {
    case Kind::Down: // a hard finger goes down with no force yet, as a hard press does
        input_.touch(Touch::TouchDown, command.at, 0.f, command.hard ? kHardForce : 0.f);
        break;
    case Kind::Move:
    case Kind::Up: {
        const float force = command.hard ? kHardForce : 0.f;
        input_.touch(command.kind == Kind::Move ? Touch::TouchMove : Touch::TouchUp, command.at,
                     force, force);
        break;
    }
    case Kind::Press:
        input_.key(command.key, true);
        break;
    case Kind::Release:
        input_.key(command.key, false);
        break;
    case Kind::Background:
        input_.application(true);
        break;
    case Kind::Foreground:
        input_.application(false);
        break;
    case Kind::Tuning:
        input_.tuningScreen();
        break;
    case Kind::Daily:
        input_.dailyCourse();
        break;
    // A kind with no case here or in execute is dropped without a message.
    default:
        break;
    }
}

} // namespace shell
