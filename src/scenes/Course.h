#pragma once

#include "game/Clocks.h"
#include "game/ClocksSpawn.h"
#include "game/Crate.h"
#include "game/Frogbox.h"
#include "game/Frogbucks.h"
#include "scenes/CourseRules.h"
#include "scenes/WorldFraming.h"

#include <pond/base/Geometry.h>
#include <pond/base/RefPtr.h>
#include <pond/base/Value.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pond {
class Node;
class Sprite;
class TileMapInfo;
} // namespace pond

namespace game {
class Collider;
class Physics;
} // namespace game

namespace scenes {

// The endless course of one run: the level patterns of the pattern map, the choice of the
// next one (each pattern of a level once before any repeats), and the laying of a pattern's
// islands, platforms, frog houses, coins, clocks and crates into the game layer, each with its
// collider registered with the run's stepper.
class Course {
public:
    static constexpr const char* kMapFile = "Patterns/Map.tmx";
    static constexpr float kPatternGap = 100.f; // open water before the next pattern

    // Where the pieces report to the run.
    struct Listeners {
        game::Frogbucks::Listener frogbucks;
        game::Clocks::Listener clocks;
        game::Frogbox::Listener frogbox;
        game::Crate::Listener crate;
    };

    // Reads the world lengths and the clock spacing from the configuration.
    Course(pond::Node* gameLayer, game::Physics& physics, Listeners listeners);
    ~Course();
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    // Parses the map and builds the library; false when the map is missing or holds no pattern
    // (the course then ends after the starting ground).
    bool loadMap(const std::string& file = kMapFile);
    void releaseMap();
    const pond::TileMapInfo* getMap() const { return map_.get(); }
    const PatternLibrary& getLibrary() const { return library_; }
    // The highest tops of all the map's patterns (nothing before a map is loaded).
    const CourseHeights& getHeights() const { return heights_; }

    // The starting ground under a frog at frogX; the course goes on from its right edge.
    void layStartingGround(float frogX);
    float getEnd() const { return end_; }
    int getWorld() const { return GetWorldAt(worlds_, end_); }
    const WorldList& getWorlds() const { return worlds_; }
    // The look (islands, platforms, backdrop) of the world at course position x.
    int getLookAt(float x) const { return GetWorldLook(worlds_, GetWorldAt(worlds_, x)); }
    // The world whose pieces the course has laid at x: a pattern wears the world of its origin
    // to its end, so a world's pieces begin with the first pattern laid in it.
    int getLaidWorldAt(float x) const;

    // Patterns chosen from a generator of their own, seeded with `seed`, so that a day's course
    // is the same whatever else drew on the shared random engine; until then, from the shared one.
    void usePatternSeed(std::uint32_t seed);
    // The name of the next pattern of the current level, taken out of the pool.
    std::string chooseNextPattern();
    // chooseNextPattern() laid with loadPattern(); nothing without a map.
    void layNextPattern();
    // Lays the group `name` at the course end and moves the end past it (a name that matches
    // no group lays nothing).
    void loadPattern(const pond::TileMapInfo& map, const std::string& name);

    void addIsland(pond::Sprite* sprite, const pond::Vec2& position);
    // A static collider of the node's scaled size, registered with the stepper.
    game::Collider* addStaticCollider(pond::Node* node, const std::string& type,
                                      const std::string& name);
    // The best-distance post: a plate reaching up to y + kPostHeight with its caption.
    static constexpr float kPostHeight = 120.f;
    static pond::Node* createBestDistancePlate(float x, float y);

    const std::vector<pond::RefPtr<pond::Sprite>>& getCoinPool() const { return coins_; }

private:
    // A map object in world space (bottom-left corner), with its full type.
    struct Piece {
        std::string type;
        pond::Vec2 origin;
        pond::Size size;
    };
    struct Marker {
        float x = 0.f;
        float y = 0.f;
        int depth = 5;
    };

    void startOpening(int level);
    CourseHeights measureHeights(const pond::TileMapInfo& map) const;
    bool readPiece(const pond::TileMapInfo& map, const pond::ValueMap& object, float origin,
                   Piece& piece) const;
    void addIslandPiece(const Piece& piece, int world);
    void addCoin(const Piece& piece);
    void addClock(const Piece& piece);
    void addCrate(const Piece& piece);
    void buildPlatforms(const std::vector<PlatformPart>& parts, float origin, int world);
    void addFrogHouse(const PlatformPart& part, float origin);
    pond::Sprite* takeFreeCoin();

    pond::Node* layer_; // the game layer; not retained (its scene owns it)
    game::Physics& physics_;
    Listeners listeners_;
    WorldList worlds_;
    LevelOpenings openings_;
    std::vector<std::string> opening_; // the current level's opening still to lay
    std::vector<int> opened_;          // levels whose opening has been laid
    std::vector<std::pair<float, int>> laidWorlds_; // where the pieces of each world begin
    game::ClocksSpawn clocks_;
    pond::RefPtr<pond::TileMapInfo> map_;
    PatternLibrary library_;
    CourseHeights heights_;
    std::vector<std::string> pool_;
    std::optional<std::mt19937> patternRandom_;
    int level_ = 0;
    float end_ = 0.f;
    std::vector<pond::RefPtr<pond::Sprite>> coins_;
};

} // namespace scenes
