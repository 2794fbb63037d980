#pragma once

#include "scenes/RestartPoint.h"

#include <pond/base/Geometry.h>
#include <pond/base/RefPtr.h>

#include <memory>
#include <vector>

namespace pond {
class Node;
}

namespace game {
class Collider;
class Frog;
class Physics;
} // namespace game

// A stretch of course copied into a collision stepper of its own, with a frog of its own that can
// be put down anywhere and played with taps at chosen frames: what a player could do from a
// place, tried without touching the run being played.
namespace probe {

inline constexpr float kStep = 1.f / 120.f; // the game's frame

// The frog between two taps: where it is, how fast it runs and toward which cap.
struct FrogState {
    pond::Vec2 position;
    float speed = 0.f; // points per second
    float bonus = 0.f; // the speed bonus that sets its cap (in screen widths per second)
    // Put back after a fall: it stands still until a tap, which starts it and jumps at once.
    bool waiting = false;
    int ground = -1; // the ground it stands on, when known
};

enum class End { Reached, Landed, Fell, Crashed, TimedOut };

struct Outcome {
    End end = End::TimedOut;
    int ground = -1;     // the ground it landed on (an index into the copied grounds)
    int frame = 0;       // the frame the play ended
    int leftGround = -1; // the frame it first left the ground, if it did
    FrogState state;     // the frog at `frame`
    int clocks = 0;      // clocks it touched on the way
    float highest = 0.f; // the highest its position got on the way
};

class CourseCopy {
public:
    // The boxes of a course; the frog has reached the goal when it stands at or beyond goalX.
    // Clocks, when given, are counted when the frog touches them.
    CourseCopy(const scenes::CourseBoxes& course, float goalX, std::vector<pond::Rect> clocks = {});
    ~CourseCopy();
    CourseCopy(const CourseCopy&) = delete;
    CourseCopy& operator=(const CourseCopy&) = delete;

    const scenes::CourseBoxes& boxes() const { return course_; }
    float goal() const { return goalX_; }
    float frogWidth() const;

    // The frog put down as `from`, tapping at frames `first` and `second` (-1: never), played
    // until it stands on the goal, lands after its taps (or at `until`, when given, if it
    // stands then), falls or runs into a crate, for at most `limit` frames. A frog pressed
    // against a wall for a while ends the play as timed out.
    Outcome play(const FrogState& from, int first, int second, int until = -1, int limit = 900);

private:
    void build();

    scenes::CourseBoxes course_;
    std::vector<pond::Rect> clocks_;
    float goalX_;
    int clockTouches_ = 0;
    pond::RefPtr<pond::Node> layer_;
    std::unique_ptr<game::Physics> physics_;
    pond::RefPtr<game::Frog> frog_;
    std::vector<const game::Collider*> grounds_; // the copied grounds, in course order
    bool crashed_ = false;
};

} // namespace probe
