#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace scenes {
class LumbrackController;
}

// The ways of playing a run that the playtest compares. Each is asked once a frame, before the
// frame is played, whether it taps.
namespace playtest {

class Player {
public:
    virtual ~Player() = default;
    virtual std::string name() const = 0;
    // `frame` counts the frames played so far in this run.
    virtual bool taps(scenes::LumbrackController& run, int frame) = 0;
};

// Taps only to start the frog and to set it off again after a fall or a crate.
std::unique_ptr<Player> MakeNeverJumping();
// Taps blindly every `seconds`, whatever the course.
std::unique_ptr<Player> MakeFixedInterval(float seconds);
// Taps blindly after random waits averaging `seconds`.
std::unique_ptr<Player> MakeRandomTaps(float seconds, unsigned seed);
// Reads the course: before every hop it searches for taps that land further on with a tenth of
// a second to spare, and taps then, off by up to `jitterFrames` either way; it forgets a second
// tap with the chance `forgetting` (a beginner does both, an expert neither).
std::unique_ptr<Player> MakeSearching(std::string name, int jitterFrames, float forgetting,
                                      unsigned seed);

// How a player who reads only the screen plays.
struct ScreenSkill {
    float errorSeconds = 0.05f; // the spread (one standard deviation) of its taps' timing
    float forgetting = 0.f;     // the chance that it leaves out a second tap it meant
    bool singleJumps = false;   // a first-timer: never taps twice in the air
};
// A closed-loop player that sees only what the screen shows: after every landing it plans the
// next hop from the course between the frog and the screen's right edge (nothing past it), and
// taps with a normally distributed timing error.
std::unique_ptr<Player> MakeScreenReader(std::string name, ScreenSkill skill, unsigned seed);

} // namespace playtest
