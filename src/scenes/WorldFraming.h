#pragma once

#include <pond/base/Geometry.h>

namespace pond {
class Node;
}

namespace game {
class Frog;
}

// How the run draws its world on a screen. The world takes the same share of the screen's
// height on every shape: drawn as large as a double jump from the course's lowest ground
// allows below the interface band along the top edge (a screen that is wide for its height
// shows more of the course ahead). When the frog can rise higher than that, from a ledge or
// with the triple jump, the camera lifts the world's bottom edge off the fall line, and it
// comes back down when the frog does.
namespace scenes {

// The tops of a course's patterns, in world units above the fall line (y = 0).
struct CourseHeights {
    float surface = 0.f; // the highest island, platform or crate top the frog can stand on
    float pickUp = 0.f;  // the highest top of a coin, clock or frog house
    float post = 0.f;    // the top of the best-distance post on the highest island
    float ground = 0.f;  // the lowest island top: where the course comes back down to
};

// How far the top of the frog's box rises above the surface it jumps from, at the top of
// `jumps` jumps each tapped when the one before stops rising (the tuning's jump speeds).
float FrogReach(int jumps);

// How much higher the top of the frog's box can still get from where it is now: the rest of
// its flight and the jumps it has left (the triple jump's is counted once it is tapped).
float FrogHeadroom(const game::Frog& frog);

// The scale of the world on a screen of `window` design units, at most 1: a double jump from
// the course's lowest ground fits below the interface band with the camera at the fall line.
float WorldScale(const pond::Size& window, const CourseHeights& heights);

// How many world units of height the screen shows below the interface band at that scale.
float WorldShownBelowBand(const pond::Size& window, float worldScale);

// The range of lifts (the world height at the screen's bottom edge) that frames what the frog
// needs now: above `low` everything it can reach is below the band, below `high` the ground it
// stands on or comes down to keeps its place above the bottom edge. A range the camera can
// rest anywhere in; `high` < `low` when it cannot hold both, and the reach comes first.
struct LiftRange {
    float low = 0.f;
    float high = 0.f;
};

// The lift range for the frog among the course objects of `gameLayer` (the children with
// colliders), on a screen that shows `shown` world units below its band and `ahead` world units
// ahead of the frog, over a course whose lowest ground is `ground`.
LiftRange FramingNeeds(const game::Frog& frog, const pond::Node& gameLayer, float shown,
                       float ahead, float ground);

} // namespace scenes
