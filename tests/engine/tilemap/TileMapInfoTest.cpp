/*
 * Loads TMX tile maps through TileMapInfo and checks their sizes, tilesets, tile properties by
 * gid, object groups and object positions, then maps that cannot be read and the sharing of maps
 * read twice. Most tests take the patterns.tmx fixture, loaded anew by the test class; the others
 * write a small map to a scratch file first. Maps come in through load, which gives a null pointer
 * when the map cannot be read.
 */
#include <pond/base/AutoreleasePool.h>
#include <pond/base/RefPtr.h>
#include <pond/platform/FileUtils.h>
#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>
#include "testing/CaseNames.h"

namespace {

using pond::TileMapInfo;
using pond::Value;

const std::string kFixtures = POND_TILEMAP_FIXTURES;

// Held the way the game holds its pattern map: one strong reference, the pool drained.
pond::RefPtr<TileMapInfo> load(const std::string& file) {
    // Take the reference before the pool is drained: in the other order the drain could release
    // the map while nothing here holds it yet. A null from create passes through to the caller.
    pond::RefPtr<TileMapInfo> map(TileMapInfo::create(file));
    pond::AutoreleasePool::current().drain();
    return map;
}

// Suites run side by side in separate processes: each one writes its own files.
std::filesystem::path scratchFile(const std::string& name) {
    const auto path = std::filesystem::path(testing::TempDir()) /
                      ("pond_tilemap_" + std::to_string(::getpid()) + "_" + name);
    // The rows of the bad-map table share one file name, so without this the missing-file row
    // could find the text of another row when they run in one process.
    std::filesystem::remove(path);
    return path;
}

class PatternMapTest : public testing::Test {
protected:
    // Loaded before each test body. A failed load shows up only as null, so the tests start by
    // asserting map_.
    pond::RefPtr<TileMapInfo> map_ = load(kFixtures + "/patterns.tmx");
};

// The first tileset starts at gid 1 and the second at 5, so gids 1 to 4 belong to "pieces" and
// those from 5 on to "markers". The gid lookups in the next tests rest on this split.
TEST_F(PatternMapTest, ReadsSizesAndBothKindsOfTileset) {
    ASSERT_TRUE(map_);
    EXPECT_EQ(map_->getMapSize(), pond::Size(10, 8));
    EXPECT_EQ(map_->getTileSize(), pond::Size(32, 32));
    EXPECT_EQ(map_->getProperties().at("author").asString(), "level team");
    const auto& tilesets = map_->getTilesets();
    ASSERT_EQ(tilesets.size(), 2u);
    EXPECT_EQ(tilesets[0].firstGid, 1);
    EXPECT_EQ(tilesets[0].name, "pieces");            // read from the external .tsx
    EXPECT_EQ(tilesets[0].tileSize, pond::Size(64, 32));
    EXPECT_EQ(tilesets[1].firstGid, 5);
    EXPECT_EQ(tilesets[1].name, "markers");
    EXPECT_TRUE(tilesets[1].source.empty());
}

TEST_F(PatternMapTest, TilePropertiesAreFoundByGidAcrossTilesets) {
    ASSERT_TRUE(map_);
    EXPECT_EQ(map_->getPropertiesForGID(1).at("type").asString(), "island");
    EXPECT_EQ(map_->getPropertiesForGID(6).at("type").asString(), "clock");   // embedded, id 1
    // TMX keeps flip flags in the top bits of a gid. They are stripped before the lookup, so this
    // is tile 6 again.
    EXPECT_EQ(map_->getPropertiesForGID(0x80000000 | 6).at("type").asString(), "clock");
    // Each of these gives an empty map instead of failing: 0, which means no tile in TMX, -1,
    // which has every flag bit set, and gids that carry no properties.
    for (const int bare : {0, 2, 4, 5, 99, -1}) {
        EXPECT_TRUE(map_->getPropertiesForGID(bare).empty()) << "gid " << bare;
    }
}

TEST_F(PatternMapTest, TypedPropertiesKeepTheirType) {
    ASSERT_TRUE(map_);
    const pond::ValueMap& coin = map_->getPropertiesForGID(3);
    EXPECT_EQ(coin.at("type"), Value("coin"));
    EXPECT_EQ(coin.at("value"), Value(5));
    EXPECT_EQ(coin.at("scale"), Value(1.5f));
    EXPECT_EQ(coin.at("solid"), Value(true));
    EXPECT_EQ(coin.at("note"), Value("two\nlines"));   // written as element text
}

TEST_F(PatternMapTest, GroupsComeInMapOrderAndAreFoundByName) {
    ASSERT_TRUE(map_);
    std::vector<std::string> names;
    for (const auto& group : map_->getObjectGroups()) names.push_back(group.name);
    EXPECT_EQ(names, (std::vector<std::string>{"1_easy", "2_hard", "3_nested"}));
    ASSERT_NE(map_->getObjectGroup("2_hard"), nullptr);
    EXPECT_EQ(map_->getObjectGroup("2_hard")->offset, pond::Vec2(16, -8));
    EXPECT_EQ(map_->getObjectGroup("2_hard")->properties.at("speed"), Value(2.5f));
    // The whole name must match: the prefix of "2_hard" finds nothing, and an empty name does not
    // fall back to some group.
    EXPECT_EQ(map_->getObjectGroup("2"), nullptr);
    EXPECT_EQ(map_->getObjectGroup(""), nullptr);
}

struct Placement {
    const char* what;
    const char* group;
    std::size_t index;
    // Empty for an object that shows no tile, such as the rectangle.
    std::optional<int> gid;
    float x, y, width, height;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.what; }

// Joins the loaded map of the fixture with one row of the table.
class ObjectPlacementTest : public PatternMapTest, public testing::WithParamInterface<Placement> {};

// The map is 8 tiles of 32 high: H = 256; y = H - (editor y + group offsets) - height.
TEST_P(ObjectPlacementTest, YIsUpwardWithGroupOffsetsApplied) {
    const Placement& p = GetParam();
    ASSERT_TRUE(map_);
    const auto* group = map_->getObjectGroup(p.group);
    ASSERT_NE(group, nullptr);
    ASSERT_LT(p.index, group->objects.size());
    const pond::ValueMap& object = group->objects[p.index];
    // A missing "gid" key is compared as nullopt, so the rectangle row also demands that no such
    // key was stored.
    EXPECT_EQ(object.count("gid") ? std::optional(object.at("gid").asInt()) : std::nullopt, p.gid);
    EXPECT_FLOAT_EQ(object.at("x").asFloat(), p.x);
    EXPECT_FLOAT_EQ(object.at("y").asFloat(), p.y);
    EXPECT_FLOAT_EQ(object.at("width").asFloat(), p.width);
    EXPECT_FLOAT_EQ(object.at("height").asFloat(), p.height);
}

// Two rows worked through: the tile on the bottom edge has editor y 256 and height 32, so 256 -
// 256 - 32 = -32. The rectangle lies in "2_hard", whose offset is (16, -8), and its 238 is 256 -
// (20 - 8) - 6 for an editor y of 20.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectPlacementTest, testing::Values(
    Placement{"tile on the bottom edge", "1_easy", 0, 1, 0, -32, 64, 32},
    Placement{"tile mid-air", "1_easy", 1, 3, 100, 96, 32, 32},
    Placement{"flipped tile keeps its plain gid", "1_easy", 2, 6, 200, 160, 32, 32},
    Placement{"group offset moves a tile", "2_hard", 0, 5, 26, 32, 32, 32},
    Placement{"rectangle uses the same formula", "2_hard", 1, std::nullopt, 56, 238, 10, 6},
    Placement{"nested offsets add up; size from its tile", "3_nested", 0, 1, 105, 114, 64, 32}),
    casenames::ByMember(&Placement::what));

TEST_F(PatternMapTest, ObjectsCarryTheirNamesAndOwnProperties) {
    ASSERT_TRUE(map_);
    const pond::ValueMap& finish = map_->getObjectGroup("2_hard")->objects.at(1);
    EXPECT_EQ(finish.at("name"), Value("finish"));
    EXPECT_EQ(finish.at("type"), Value("marker"));
    EXPECT_EQ(finish.at("id"), Value(5));
    EXPECT_EQ(finish.at("bonus"), Value(3));
    EXPECT_FLOAT_EQ(finish.at("x").asFloat(), 56.f);   // a property named "x" does not move it
    const pond::ValueMap& tile = map_->getObjectGroup("1_easy")->objects.at(0);
    // An object without a name or type has no such key at all, rather than one with an empty
    // value.
    EXPECT_EQ(tile.count("name"), 0u);
    EXPECT_EQ(tile.count("type"), 0u);
}

TEST(TileMapSearchTest, RelativeNamesResolveThroughTheSearchPaths) {
    auto& files = pond::FileUtils::getInstance();
    const auto saved = files.getSearchPaths();
    files.setSearchPaths({kFixtures});
    const auto map = load("patterns.tmx");
    // The search paths belong to a shared instance. They are put back before the assertion,
    // because a failed ASSERT returns at once and would leave them changed for later tests.
    files.setSearchPaths(saved);
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->getPropertiesForGID(1).empty());   // its .tsx is found beside it
}

struct BadMap {
    const char* what;
    std::optional<std::string> text;   // nullopt: the file does not exist
};

void PrintTo(const BadMap& map, std::ostream* out) { *out << map.what; }

class BadMapTest : public testing::TestWithParam<BadMap> {};

TEST_P(BadMapTest, GivesNullWithoutCrashing) {
    const BadMap& c = GetParam();
    const auto path = scratchFile("bad_map.tmx");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // load reads it. An empty string still creates a file; only nullopt leaves none.
    if (c.text) std::ofstream(path) << *c.text;
    EXPECT_FALSE(load(path.string())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, BadMapTest, testing::Values(
    BadMap{"missing file", std::nullopt},
    BadMap{"empty file", ""},
    BadMap{"cut off in the middle", "<map width=\"10\" height=\"8\"><objectgroup name=\"a\">"},
    BadMap{"not XML at all", "width=10, height=8"},
    BadMap{"another kind of document", "<tileset name=\"t\" tilewidth=\"32\"/>"}),
    casenames::ByMember(&BadMap::what));

TEST(BadMapFixtureTest, TruncatedFixtureGivesNull) {
    EXPECT_FALSE(load(kFixtures + "/broken.tmx"));
}

// A tileset that cannot be found costs only the properties of its tiles: the map still loads and
// its object keeps its place.
TEST(TileMapTilesetTest, MissingExternalTilesetLeavesItsTilesBare) {
    const auto path = scratchFile("lonely_map.tmx");
    std::ofstream(path) << R"(<map width="2" height="2" tilewidth="16" tileheight="16">
        <tileset firstgid="1" source="nowhere.tsx"/>
        <objectgroup name="0_only">
          <object gid="1" x="4" y="32" width="16" height="16"/>
        </objectgroup>
        </map>)";
    const auto map = load(path.string());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->getPropertiesForGID(1).empty());
    ASSERT_EQ(map->getObjectGroup("0_only")->objects.size(), 1u);
    // The map is 2 tiles of 16 high, so y = 32 - 32 - 16 = -16.
    EXPECT_FLOAT_EQ(map->getObjectGroup("0_only")->objects[0].at("y").asFloat(), -16.f);
}

} // namespace

namespace {

// A map read once is shared by every later read of the same text, and read again when its
// file holds other text.
TEST(TileMapReadOnceTest, TheSameTextIsSharedAndAChangedFileIsReadAgain) {
    const auto path = scratchFile("read_once.tmx");
    // Opening the stream replaces the old content. Widths 2 and 3 give texts of equal length, so a
    // check of the file size alone would not notice the change.
    const auto write = [&path](int width) {
        std::ofstream(path) << "<map width=\"" << width
                            << "\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"/>";
    };
    write(2);
    const auto first = load(path.string());
    const auto again = load(path.string());
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), again.get());
    write(3);
    const auto changed = load(path.string());
    ASSERT_TRUE(changed);
    // Since first is still held, its address cannot be reused, and different pointers prove that a
    // new map was made.
    EXPECT_NE(changed.get(), first.get());
    EXPECT_EQ(changed->getMapSize(), pond::Size(3, 2));
    EXPECT_EQ(first->getMapSize(), pond::Size(2, 2)); // a map once read never changes
}

} // namespace
