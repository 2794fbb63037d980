#pragma once

#include "game/ClocksSpawn.h"

#include <pond/base/Geometry.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pond {
class TileMapInfo;
}

// The rules of the endless course that need no scene: distance units, the world look-up,
// pattern names and levels, piece kinds, platform artwork and the assembly of platforms.
namespace scenes {

// A run counts whole units of 288 points from x = 100, truncated toward zero.
int PointsToDistance(float x);
float DistanceToPoints(int distance);

// The run's score: rescued frogs and distance at their coefficients, truncated toward zero.
int ComputeScore(int frogs, int distance, float frogsCoeff, float metersCoeff);

// World lengths ("worlds" of the configuration), in points.
std::vector<float> LoadWorldLengths();

// The world at course position x: 1 below the first length, 2 below the sum of the first two,
// ...; the last world goes on for ever; 0 when there are no worlds.
int GetWorldAt(const std::vector<float>& worlds, float x);

// The worlds of a course: the listed ones ("worlds"), then, when "worldsInTurn" is N > 0, the
// last N of them again and again in turn, each as long as the first time; the world number
// keeps counting. With no turns the last world goes on for ever.
struct WorldList {
    std::vector<float> lengths;
    int inTurn = 0;
};
WorldList LoadWorlds();
int GetWorldAt(const WorldList& worlds, float x);
// The listed world whose look (islands, platforms, backdrop) world `world` wears.
int GetWorldLook(const WorldList& worlds, int world);
// Where world `world` begins, in points (0 for the first and for no world).
float GetWorldStart(const WorldList& worlds, int world);

// Harder worlds than this reuse the hardest level's patterns.
inline constexpr int kHardestLevel = 5;
// The worlds drawn with islands, platforms and backdrops of their own; later looks use the
// last one's platforms.
inline constexpr int kDrawnWorlds = 6;

// Patterns laid first, in order, when the course enters a level ("levelOpenings": level to
// names); the level's pool then leaves them out until it is next refilled.
using LevelOpenings = std::map<int, std::vector<std::string>>;
LevelOpenings LoadLevelOpenings();

// The level of a pattern group: the decimal digits that start the text before the first "_".
int GetPatternLevel(const std::string& groupName);

// Level number to the names of its groups, in map order.
using PatternLibrary = std::map<int, std::vector<std::string>>;
PatternLibrary BuildPatternLibrary(const pond::TileMapInfo& map);

// The kind of a piece: its "type" before the first "_" ("island_big" is an "island").
std::string getTileTypeForID(const std::string& type);

// One platform piece of a pattern, kept while the pattern is laid.
struct PlatformPart {
    enum class Type { Start = 0, Middle = 1, End = 2, FrogHouse = 3 };

    Type type = Type::Start;
    float x = 0.f; // left edge, from the pattern origin
    float y = 0.f; // bottom edge, world
    pond::Size size;

    static Type TypeOf(const std::string& fullType); // an unknown platform type is a start
};

// The sprite frame of a platform piece in a world look (clamped to 1..kDrawnWorlds); frog
// houses use the full house in every world.
std::string GetPlatformImage(PlatformPart::Type type, int world);

// Each start piece with the end piece that closes it (the nearest one to its right at the same
// height) and every middle piece and frog house between them at that height, as indices into
// `parts` in record order. A start without an end makes no platform.
std::vector<std::vector<std::size_t>> AssemblePlatforms(const std::vector<PlatformPart>& parts);

// Clock spacing ("clocksSegments" of the configuration), in order.
std::vector<game::ClocksSpawn::Segment> LoadClockSpawnSegments();

} // namespace scenes
