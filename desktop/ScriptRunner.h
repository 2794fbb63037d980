#pragma once

#include "InputQueue.h"
#include "Script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pond {
class Application;
}

namespace shell {

// Plays a script against the director, one fixed step per frame. Input commands are queued and
// reach the game at the start of the next frame; commands that imply frames run them (a tap is
// down, one frame, up). Frames are only stepped, never drawn: shots draw their own.
class ScriptRunner {
public:
    // Draws the current frame and writes it as `file` in the shots folder; false on failure.
    using ShotWriter = std::function<bool(const std::string& file)>;

    // How many analytics events of a name the game has logged so far.
    using EventCount = std::function<int(const std::string& event)>;

    ScriptRunner(InputQueue& input, pond::Application* application, float step, ShotWriter shots,
                 EventCount events = nullptr);

    // Runs the commands until the last one, `quit`, or the game's end. Input still queued then
    // gets one more frame so it is delivered. False when a shot could not be written or an
    // awaited event never came (said in one line on stderr).
    bool run(const std::vector<ScriptCommand>& commands);
    std::uint64_t framesRun() const { return frames_; }

    // Frames in `seconds` of game time: the nearest whole number of steps, so waits that are
    // whole steps on paper never lose a frame to floating-point error.
    static std::uint64_t FramesFor(double seconds, float step);

private:
    bool execute(const ScriptCommand& command); // false: stop the run
    void queue(const ScriptCommand& command);   // input for the next frame, no frame of its own
    void frame();
    bool ended() const;

    InputQueue& input_;
    pond::Application* application_;
    float step_;
    bool await(const ScriptCommand& command); // false: the event never came
    ShotWriter shots_;
    EventCount events_;
    std::map<std::string, int> awaited_; // awaits of each event so far
    std::uint64_t frames_ = 0;
    bool shotsOk_ = true;
};

} // namespace shell
