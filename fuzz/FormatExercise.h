#pragma once

#include <pond/formats/ParticlePlist.h>
#include <pond/formats/SpriteSheetPlist.h>

#include <string>

// What the sprite-sheet and particle fuzz targets do with one input, shared with the test that
// replays the kept inputs. Each returns false when a property that must hold for every input is
// broken: a text that reads as a sheet or a definition writes back to a text that reads as the
// same one, and a text that does not read gives a reason.
namespace fuzzing {

template <class Read, class Write>
bool RoundTrips(const std::string& text, Read read, Write write) {
    std::string error;
    const auto first = read(text, &error);
    if (!first) return !error.empty();
    const auto second = read(write(*first), &error);
    return second && *second == *first;
}

inline bool ExerciseSpriteSheet(const std::string& text) {
    return RoundTrips(text, pond::formats::readSpriteSheetPlist,
                      pond::formats::writeSpriteSheetPlist);
}

inline bool ExerciseParticlePlist(const std::string& text) {
    return RoundTrips(text, pond::formats::readParticlePlist, pond::formats::writeParticlePlist);
}

} // namespace fuzzing
