#pragma once

#include <pond/base/Geometry.h>

#include <optional>
#include <vector>

namespace pond {
class Node;
}

// Where the run puts the frog back after a fall. A restarted frog stands still until the tap
// that starts it, and that tap jumps at once: it gets no run-up. So it goes back onto the
// nearest ground behind it from which such a standing jump can go on: not in front of a crate,
// and not before a gap wider than a standing double jump carries it.
namespace scenes {

// The pieces of the laid course that a restart looks at, as world boxes.
struct CourseBoxes {
    std::vector<pond::Rect> grounds; // islands and platforms
    std::vector<pond::Rect> crates;  // crates still standing
};

// The boxes of the course objects among the children of the game layer.
CourseBoxes CollectCourseBoxes(const pond::Node& gameLayer);

// Whether a frog standing with its middle at `frogX` on the surface `surface` reaches the top of
// `target` with a standing jump at the base speed and a second jump in the air, with the second
// tap free to come within a window of a tenth of a second (the tuning of the configuration).
bool StandingJumpReaches(float frogX, float surface, const pond::Rect& target);

// The place to put the frog back after it fell at `frogX`: the middle x and the surface it
// stands on. The nearest ground ending behind the frog from which a standing jump reaches the
// next ground and meets no crate; when none does, the nearest ground ending behind it (or the
// last ground, when none ends behind it). Nothing when there is no ground at all.
std::optional<pond::Vec2> ChooseRestartPoint(const CourseBoxes& course, float frogX,
                                             float frogWidth);

} // namespace scenes
