#pragma once

#include <pond/base/Geometry.h>

// How the run draws its world on a screen. The design width is fixed, so a screen that is wide
// for its height shows less height; the world is then drawn smaller (showing more of the course
// ahead) so that the frog at the top of its jumps, the pick-ups and what it lands on stay clear
// of the interface band along the top edge.
namespace scenes {

// The highest tops of a course's patterns, in world units above the fall line (y = 0).
struct CourseHeights {
    float surface = 0.f; // the highest island, platform or crate top the frog can stand on
    float pickUp = 0.f;  // the highest top of a coin, clock or frog house
    float post = 0.f;    // the top of the best-distance post on the highest island
};

// How far the top of the frog's box rises above the surface it jumps from, at the top of
// `jumps` jumps each tapped when the one before stops rising (the tuning's jump speeds).
float FrogReach(int jumps);

// The scale of the world on a screen of `window` design units, world y 0 on the screen's bottom
// edge: at most 1, and small enough that the frog at the top of a double jump from the highest
// surface, and every pick-up, stay below the interface band. (A triple jump, a perk's, may
// rise into the band.)
float WorldScale(const pond::Size& window, const CourseHeights& heights);

// Where the offer shown before the start (the perk panel with its caption, `height` tall) has
// its bottom edge, both in the units of the fitted screen, on a world drawn at `worldScale`:
// in the middle of the sky between the highest top the best-distance post can have and the
// interface band, so that it covers neither the post nor the frog and its starting ground below
// it; on the post's top when the sky is lower than the offer.
float StartOfferBottom(const pond::Size& window, float worldScale, const CourseHeights& heights,
                       float height);

} // namespace scenes
