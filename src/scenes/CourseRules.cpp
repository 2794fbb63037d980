/*
 * Turns configuration values and the pattern map into the numbers and lists that laying a course
 * needs. The functions keep no state between calls; each works from its arguments or reads the
 * configuration afresh. The look-ups on a WorldList share one helper that decides which worlds
 * repeat and how long a round of them is, so a position, a world's look and a world's start agree
 * with each other. Pattern names and piece types are both cut at their first underscore, and
 * platform pieces are matched by position alone, whatever their order in the map.
 */
#include "scenes/CourseRules.h"

#include "game/GameplayConfig.h"
#include "game/Saturating.h"

#include <pond/base/Log.h>
#include <pond/tilemap/TileMapInfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace scenes {

namespace {

constexpr float kDistanceOrigin = 100.f;
constexpr float kPointsPerDistance = 288.f;

std::string beforeFirstUnderscore(const std::string& text) {
    // Without an underscore, find() gives npos and substr() then returns the whole text.
    return text.substr(0, text.find('_'));
}

// Pieces of one height: their bottoms differ by less than a point. A piece at no finite
// height (a map's number beyond float) has no height in common with any.
bool sameHeight(const PlatformPart& a, const PlatformPart& b) {
    // Equal infinities subtract to NaN, and a comparison with NaN is false, so such a piece does
    // not even match itself.
    return std::abs(a.y - b.y) < 1.f;
}

} // namespace

int PointsToDistance(float x) {
    // Any x strictly between -188 and 388 gives 0; 676 gives (676 - 100) / 288 = 2, which
    // DistanceToPoints turns back into 676.
    return game::SaturatingInt((x - kDistanceOrigin) / kPointsPerDistance);
}

float DistanceToPoints(int distance) {
    return kDistanceOrigin + static_cast<float>(distance) * kPointsPerDistance;
}

int ComputeScore(int frogs, int distance, float frogsCoeff, float metersCoeff) {
    // The two products are added before truncation, so their fractions count together: 3 frogs and
    // 5 units at 0.5 each give 1.5 + 2.5 = 4, not 1 + 2.
    return game::SaturatingInt(static_cast<float>(frogs) * frogsCoeff +
                               static_cast<float>(distance) * metersCoeff);
}

std::vector<float> LoadWorldLengths() {
    std::vector<float> worlds;
    for (const pond::Value& length : game::GameplayConfig::Get<pond::ValueVector>("worlds"))
        worlds.push_back(length.asFloat());
    return worlds;
}

int GetWorldAt(const std::vector<float>& worlds, float x) {
    float end = 0.f;
    int world = 0;
    for (const float length : worlds) {
        end += length;
        ++world;
        // The comparison is strict, so a boundary belongs to the world after it: with lengths 1000
        // and 2000, x = 1000 is world 2. Past the total the loop runs out and leaves the last
        // number.
        if (x < end) break;
    }
    return world;
}

WorldList LoadWorlds() {
    return {LoadWorldLengths(), std::max(0, game::GameplayConfig::Get<int>("worldsInTurn"))};
}

namespace {

// The worlds that come again in turn after the listed ones, and how long one round of them is.
struct Turns {
    int count = 0;
    double round = 0.0;
};
Turns TurnsOf(const WorldList& worlds) {
    const int listed = static_cast<int>(worlds.lengths.size());
    // Keeping the count within 0 and the listed number means the index listed - count below can't
    // go negative.
    Turns turns{std::min(std::max(worlds.inTurn, 0), listed), 0.0};
    for (int i = listed - turns.count; i < listed; ++i)
        turns.round += worlds.lengths[static_cast<std::size_t>(i)];
    // Written as a negation so that a NaN sum is caught too. Resetting the count to 0 is what
    // keeps callers from dividing by an empty round.
    if (!(turns.round > 0.0)) turns = {}; // rounds of no length would never end
    return turns;
}

double ListedLength(const WorldList& worlds) {
    double total = 0.0;
    for (const float length : worlds.lengths) total += length;
    return total;
}

} // namespace

// Skips whole rounds by division, then walks the one round holding x. With lengths 1000, 2000,
// 3000 and two in turn, the listed part ends at 6000 and a round is 5000 long. For x = 12000 one
// round is skipped, so the walk begins at 11000 with world 3 + 2 + 1 = 6; that world reaches to
// 13000, so the answer is 6.
int GetWorldAt(const WorldList& worlds, float x) {
    const Turns turns = TurnsOf(worlds);
    const double listedEnd = ListedLength(worlds);
    if (turns.count == 0 || x < listedEnd) return GetWorldAt(worlds.lengths, x);
    const int listed = static_cast<int>(worlds.lengths.size());
    const double rounds = std::floor((x - listedEnd) / turns.round);
    // Far beyond any run, the count stops growing instead of overflowing.
    constexpr double kFarthestRound = 1.0e6;
    const int round = static_cast<int>(std::min(rounds, kFarthestRound));
    double start = listedEnd + round * turns.round;
    int world = listed + round * turns.count + 1;
    // The last world of the round is not tested: whatever the others don't cover is its own, so
    // rounding can't carry the number beyond the round.
    for (int i = listed - turns.count; i < listed - 1; ++i, ++world) {
        start += worlds.lengths[static_cast<std::size_t>(i)];
        if (x < start) break;
    }
    return world;
}

int GetWorldLook(const WorldList& worlds, int world) {
    const int listed = static_cast<int>(worlds.lengths.size());
    const Turns turns = TurnsOf(worlds);
    // The lower bound drops to 0 when no world is listed, because std::clamp needs its bounds in
    // order; the look is then 0.
    if (world <= listed || turns.count == 0) return std::clamp(world, std::min(1, listed), listed);
    // With three listed and two in turn, worlds 4, 5, 6 wear looks 2, 3, 2.
    return listed - turns.count + 1 + (world - listed - 1) % turns.count;
}

float GetWorldStart(const WorldList& worlds, int world) {
    // Without turns the last listed world goes on for ever: nothing starts after it.
    if (TurnsOf(worlds).count == 0)
        world = std::min(world, static_cast<int>(worlds.lengths.size()));
    double start = 0.0;
    // Adds up every earlier world by the length of the one it repeats, so the cost grows with the
    // world number. In the example of 1000, 2000, 3000 with two in turn, world 6 starts at 11000.
    for (int each = 1; each < world; ++each)
        start += worlds.lengths[static_cast<std::size_t>(GetWorldLook(worlds, each) - 1)];
    return static_cast<float>(start);
}

LevelOpenings LoadLevelOpenings() {
    LevelOpenings openings;
    for (const auto& [level, names] :
         game::GameplayConfig::Get<pond::ValueMap>("levelOpenings")) {
        // Keys are read like group names, so keys that give the same level append to one list.
        std::vector<std::string>& list = openings[GetPatternLevel(level)];
        for (const pond::Value& name : names.asValueVector()) list.push_back(name.asString());
    }
    return openings;
}

int GetPatternLevel(const std::string& groupName) {
    const std::string prefix = beforeFirstUnderscore(groupName);
    int level = 0;
    for (const char c : prefix) {
        // Stops at the first non-digit: "12b_x" is level 12, and a name that starts with no digit
        // is level 0. The cast is needed because isdigit() is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        const int digit = c - '0';
        // A number of more digits than a level can have stands for the highest level there is.
        if (level > (std::numeric_limits<int>::max() - digit) / 10)
            return std::numeric_limits<int>::max();
        level = level * 10 + digit;
    }
    return level;
}

PatternLibrary BuildPatternLibrary(const pond::TileMapInfo& map) {
    PatternLibrary library;
    // Groups without a leading number are kept as well, under level 0.
    for (const pond::TileObjectGroup& group : map.getObjectGroups())
        library[GetPatternLevel(group.name)].push_back(group.name);
    return library;
}

std::string getTileTypeForID(const std::string& type) {
    return beforeFirstUnderscore(type);
}

PlatformPart::Type PlatformPart::TypeOf(const std::string& fullType) {
    if (fullType == "platform_middle") return Type::Middle;
    if (fullType == "platform_end") return Type::End;
    if (fullType == "platform_frog") return Type::FrogHouse;
    return Type::Start;
}

std::string GetPlatformImage(PlatformPart::Type type, int world) {
    using Pieces = std::array<std::string, 3>; // start, middle, end
    static const std::array<Pieces, kDrawnWorlds> kTable = {{
        {"platform_start.png", "platform_middle.png", "platform_end.png"},
        {"platform_2_start.png", "platform_2_middle.png", "platform_2_end.png"},
        {"platform_3_start.png", "platform_3_middle.png", "platform_3_end.png"},
        {"platform_4_start.png", "platform_4_middle.png", "platform_4_end.png"},
        {"platform_5_start.png", "platform_5_middle.png", "platform_5_end.png"},
        {"platform_6_start.png", "platform_6_middle.png", "platform_6_end.png"},
    }};
    // Must come before the table look-up: FrogHouse has the value 3, one past the three columns.
    // The other enum values are the column indices, so their order has to match the table.
    if (type == PlatformPart::Type::FrogHouse) return "frog_house_full.png";
    const int row = std::min(std::max(world, 1), kDrawnWorlds) - 1;
    return kTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(type)];
}

// For a start at x 0, ends at 300 and 500 and middles at 100 and 400, all at one height, the chain
// is the start, the middle at 100 and the end at 300.
std::vector<std::vector<std::size_t>> AssemblePlatforms(const std::vector<PlatformPart>& parts) {
    using Type = PlatformPart::Type;
    std::vector<std::vector<std::size_t>> platforms;
    for (std::size_t s = 0; s < parts.size(); ++s) {
        const PlatformPart& start = parts[s];
        if (start.type != Type::Start) continue;
        const PlatformPart* end = nullptr;
        std::size_t endIndex = 0;
        for (std::size_t e = 0; e < parts.size(); ++e) {
            const PlatformPart& candidate = parts[e];
            if (candidate.type != Type::End || candidate.x <= start.x ||
                !sameHeight(candidate, start))
                continue;
            // Strictly nearer, so of two ends at the same x the one recorded first wins.
            if (end == nullptr || candidate.x < end->x) {
                end = &candidate;
                endIndex = e;
            }
        }
        if (end == nullptr) {
            pond::logWarning("level pattern: a platform start at x " + std::to_string(start.x) +
                             " has no end piece to its right at its height; no platform built");
            continue;
        }
        // The start is always first and the end last, but the pieces between follow record order,
        // which need not be left to right.
        std::vector<std::size_t> chain{s};
        for (std::size_t m = 0; m < parts.size(); ++m) {
            const PlatformPart& piece = parts[m];
            const bool inner = piece.type == Type::Middle || piece.type == Type::FrogHouse;
            if (inner && piece.x > start.x && piece.x < end->x && sameHeight(piece, start))
                chain.push_back(m);
        }
        chain.push_back(endIndex);
        platforms.push_back(std::move(chain));
    }
    return platforms;
}

std::vector<game::ClocksSpawn::Segment> LoadClockSpawnSegments() {
    std::vector<game::ClocksSpawn::Segment> segments;
    for (const pond::Value& element :
         game::GameplayConfig::Get<pond::ValueVector>("clocksSegments")) {
        const pond::ValueMap& segment = element.asValueMap();
        const auto read = [&segment](const char* key) {
            // The map is const, so operator[] is not available; a missing key yields a default
            // Value instead.
            const auto it = segment.find(key);
            return it == segment.end() ? pond::Value() : it->second;
        };
        segments.push_back({read("distance").asFloat(), static_cast<float>(read("count").asInt())});
    }
    return segments;
}

} // namespace scenes
