#include "RunFixture.h"

#include "game/Clocks.h"
#include "game/Collider.h"
#include "game/Frogbox.h"
#include "game/Frogbucks.h"
#include "game/Physics.h"
#include "scenes/Course.h"
#include "testing/CaseNames.h"

#include <pond/render/Scale9Sprite.h>
#include <pond/render/Sprite.h>
#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using scenes::Course;

// A course laid into a layer of the running scene, from one of the small maps.
class CourseTest : public testing::RunFixture {
protected:
    void SetUp() override {
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
    }
    // The course goes first because it was built on both the layer and the physics. The physics
    // goes last, after the fixture's own teardown.
    void TearDown() override {
        course.reset();
        RunFixture::TearDown();
        physics.reset();
    }

    // The config is set before the course exists. A second call replaces the course but leaves the
    // earlier layer in the scene, so a test that loops has to remove that layer itself. The map is
    // checked with EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    Course& makeCourse(const std::string& config, const std::string& map) {
        useConfig(config);
        layer = addNode();
        course = std::make_unique<Course>(layer, *physics, Course::Listeners{});
        EXPECT_TRUE(course->loadMap(fixture(map).string()));
        return *course;
    }
    // Choosing takes a name from the pool and laying moves the course's end. Both steps are
    // needed, since the next choice depends on the new end.
    std::string layNext() {
        const std::string name = course->chooseNextPattern();
        course->loadPattern(*course->getMap(), name);
        return name;
    }
    // Looks at direct children only; a component deeper in the tree, such as on a piece of a
    // platform, is not found.
    template <class T> std::vector<pond::Node*> childrenWith() const {
        std::vector<pond::Node*> found;
        for (pond::Node* child : layer->getChildren())
            if (child->getComponent<T>()) found.push_back(child);
        return found;
    }
    // Keeps the order of the layer's children, which the platform test relies on when it indexes
    // the result.
    std::vector<pond::Node*> colliders(const std::string& type) const {
        std::vector<pond::Node*> found;
        for (pond::Node* child : layer->getChildren())
            if (auto* c = child->getComponent<game::Collider>(); c && c->getType() == type)
                found.push_back(child);
        return found;
    }
    // The plate is recognised by its class, so the first Scale9Sprite in the layer is taken for
    // it. Null means that no plate was placed.
    pond::Node* marker() const {
        for (pond::Node* child : layer->getChildren())
            if (dynamic_cast<pond::ui::Scale9Sprite*>(child)) return child;
        return nullptr;
    }

    // Declared before the course so that it is also destroyed after it.
    std::unique_ptr<game::Physics> physics = std::make_unique<game::Physics>();
    std::unique_ptr<Course> course;
    pond::Node* layer = nullptr;
};

// A single world of 1000000 points keeps every choice at level 1. The names go into sets, so a
// repeat within three draws would leave a set one short. The second three show that the emptied
// pool is filled again with the same names.
TEST_F(CourseTest, EachPatternOfALevelComesOnceBeforeAnyRepeats) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Seeding before the course is made lets a failing order be repeated from the seed in the
        // message.
        pond::seedRandom(seed);
        makeCourse(R"({"worlds": [1000000]})", "levels.tmx");
        const std::set<std::string> level1 = {"1_a", "1_b", "1_c"};
        std::set<std::string> first, second;
        for (int i = 0; i < 3; ++i)
            first.insert(layNext());
        for (int i = 0; i < 3; ++i)
            second.insert(layNext());
        EXPECT_EQ(first, level1) << "seed " << seed;
        EXPECT_EQ(second, level1) << "seed " << seed;
        // The course must be gone before the layer it was given.
        course.reset();
        layer->removeFromParent();
    }
}

// Every small pattern is 320 long (one island 220 wide, then the gap of 100).
TEST_F(CourseTest, WorldsBeyondTheHardestLevelTakeIt) {
    makeCourse(R"({"worlds": [320, 320, 320, 320, 320, 320, 320]})", "levels1to6.tmx");
    for (const char level : std::string("1234555")) {
        const int world = course->getWorld();
        EXPECT_EQ(layNext().front(), level) << "world " << world;
    }
}

// A pattern laid from the end of one world wears that world to its own end: the next world's
// islands, and so its backdrop, begin with the first pattern laid in it.
TEST_F(CourseTest, AWorldsPiecesBeginWithTheFirstPatternLaidInIt) {
    makeCourse(R"({"worlds": [500, 500]})", "levels123.tmx");
    EXPECT_EQ(course->getLaidWorldAt(0.f), 1); // the starting ground
    layNext();                                  // 0..320
    layNext();                                  // 320..640, still world 1 at its origin
    layNext();                                  // 640..960: world 2
    EXPECT_EQ(course->getLaidWorldAt(550.f), 1) << "past the border, on world 1's pattern";
    EXPECT_EQ(course->getLaidWorldAt(640.f), 2);
    EXPECT_EQ(course->getWorld(), 2);
}

TEST_F(CourseTest, ALevelsOpeningComesFirstInOrderAndOutOfItsFirstPool) {
    makeCourse(R"({"worlds": [960, 640],
                   "levelOpenings": {"1": ["1_c"], "2": ["2_b", "2_a"], "7": ["1_a"]}})",
               "levels123.tmx");
    EXPECT_EQ(layNext(), "1_c");
    const std::set<std::string> rest{layNext(), layNext()};
    EXPECT_EQ(rest, (std::set<std::string>{"1_a", "1_b"}));
    EXPECT_EQ(layNext(), "2_b"); // world 2 from 960 on
    EXPECT_EQ(layNext(), "2_a");
    const std::set<std::string> pool{layNext(), layNext()}; // the opening is in the next pool
    EXPECT_EQ(pool, (std::set<std::string>{"2_a", "2_b"}));
}

TEST_F(CourseTest, AMissingLevelIsServedByTheSmallestOne) {
    // The first pattern ends at 320, beyond the 300 where the third world would end, so worlds 2
    // and 3 are reached in one step.
    makeCourse(R"({"worlds": [100, 100, 100]})", "levels.tmx");
    EXPECT_EQ(layNext().front(), '1');
    // From here on world 3, which has no patterns: a fresh pool of level 1, refilled when empty.
    std::multiset<std::string> names;
    for (int i = 0; i < 6; ++i)
        names.insert(layNext());
    // Six draws are two rounds of the three patterns, hence each name exactly twice.
    EXPECT_EQ(names, (std::multiset<std::string>{"1_a", "1_a", "1_b", "1_b", "1_c", "1_c"}));
}

TEST_F(CourseTest, ClocksSitOnTheGridOfSegmentDistances) {
    makeCourse(
        R"({"worlds": [100000], "clocksSegments": [{"distance": 100, "count": 2}, {"distance": 50, "count": 1}]})",
        "clocks.tmx");
    // Laid by name, so neither the world nor chance has a say in what is placed.
    course->loadPattern(*course->getMap(), "1_clocks");
    // A set sorts the positions, so the order in which the clocks were made does not matter; two
    // clocks at one x would count once.
    std::set<float> placed;
    for (pond::Node* clock : childrenWith<game::Clocks>())
        placed.insert(clock->getPositionX());
    EXPECT_EQ(placed, (std::set<float>{100.f, 210.f, 260.f, 300.f, 350.f}));
}

// When shown is false the test returns before it reads height and depth, so their values mean
// nothing there.
struct MarkerCase {
    int bestDistance;
    std::vector<std::string> patterns; // laid in this order
    bool shown;
    float height; // the top of the plate
    int depth;
};

class MarkerTest : public CourseTest, public testing::WithParamInterface<MarkerCase> {};

// Best distances of 1, 2 and 3 stand at x 388, 676 and 964. With "1_wide" laid first, 676 is where
// the second pattern begins and 964 lies inside it.
TEST_P(MarkerTest, StandsWhereTheBestDistanceFalls) {
    const MarkerCase c = GetParam();
    game::Profile::instance().setValue<int>(game::Profile::BestDistanceKey, c.bestDistance);
    makeCourse(R"({"worlds": [100000]})", "markers.tmx");
    for (const std::string& name : c.patterns)
        course->loadPattern(*course->getMap(), name);
    pond::Node* plate = marker();
    // Ends the test on a mismatch, so that a missing plate is never dereferenced below.
    ASSERT_EQ(plate != nullptr, c.shown);
    if (!plate) return;
    EXPECT_FLOAT_EQ(plate->getPositionX(), scenes::DistanceToPoints(c.bestDistance));
    // The position is the plate's bottom edge and its size is scaled, so the top is their sum: an
    // island's top at 220 and a plate of 120 give 340.
    EXPECT_FLOAT_EQ(plate->getPositionY() + plate->getContentSize().height * plate->getScaleY(),
                    c.height);
    EXPECT_EQ(plate->getLocalZOrder(), c.depth);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Placement, MarkerTest, testing::Values(
    // No best distance yet: x 100, in front of the course at height 0, even over an island.
    MarkerCase{0, {"1_big"}, true, 120.f, 5},
    MarkerCase{0, {"1_water"}, true, 120.f, 5},
    // Over an island: on its top (its picture's top, 220), in front of the coins laid over it.
    MarkerCase{1, {"1_big"}, true, 220.f + 120.f, 3},
    // Exactly at the origin of the second pattern: in neither of them.
    MarkerCase{2, {"1_wide", "1_big"}, false, 0.f, 0},
    MarkerCase{3, {"1_wide", "1_big"}, true, 340.f, 3}),
    [](const testing::TestParamInfo<MarkerCase>& info) {
        std::string name = "best_" + std::to_string(info.param.bestDistance) + "_over";
        for (const std::string& pattern : info.param.patterns) name += "_" + pattern;
        return casenames::Identifier(name);
    });
// clang-format on

TEST_F(CourseTest, PlatformsAreAssembledFromTheirPieces) {
    makeCourse(R"({"worlds": [100000]})", "platforms.tmx");
    course->loadPattern(*course->getMap(), "1_platforms");
    const std::vector<pond::Node*> platforms = colliders("platform");
    ASSERT_EQ(platforms.size(), 2u);
    for (pond::Node* platform : platforms) {
        // The last piece of each is the one end piece, at 416.
        float right = 0.f;
        // Pieces are placed relative to their platform, so its x is added to get a position in the
        // layer.
        for (pond::Node* piece : platform->getChildren())
            right = std::max(right, platform->getPositionX() + piece->getPositionX());
        EXPECT_FLOAT_EQ(right, 416.f);
        // The collider is smaller than the picture: 28 is cut from the right and from below, 46
        // from the top. A piece 100 high leaves 26, from 328 to 354.
        const pond::Rect box = platform->getComponent<game::Collider>()->getBoundingBox();
        EXPECT_TRUE(testing::Near(box,
                                  {platform->getPositionX(), 300.f + 28.f,
                                   platform->getContentSize().width - 28.f, 100.f - 46.f - 28.f},
                                  0.5f));
    }
    // The width is the sum of the pieces, one start, two middles and an end, 416 in all. The frog
    // house adds nothing to it.
    EXPECT_FLOAT_EQ(platforms[0]->getContentSize().width, 80.f + 128.f + 128.f + 80.f);
    EXPECT_FLOAT_EQ(platforms[1]->getContentSize().width, 80.f + 128.f + 80.f);
    const std::vector<pond::Node*> houses = childrenWith<game::Frogbox>();
    ASSERT_EQ(houses.size(), 1u); // on the first platform, beside it in the layer
    EXPECT_TRUE(testing::Near(houses[0]->getPosition(), {100.f, 300.f}));
    // The start at 600 gets no platform, yet its 80 of width and the gap of 100 still push the end
    // to 780.
    EXPECT_FLOAT_EQ(course->getEnd(), 600.f + 80.f + 100.f); // the lone start counts too
}

TEST_F(CourseTest, ACoinSweptAwayIsLaidAgain) {
    makeCourse(R"({"worlds": [100000]})", "markers.tmx");
    course->loadPattern(*course->getMap(), "1_big");
    EXPECT_TRUE(course->getCoinPool().empty());
    // The course's coins come from the authored map too: lay one pattern with coins twice.
    pond::RefPtr<pond::TileMapInfo> authored = pond::TileMapInfo::create("Patterns/Map.tmx");
    ASSERT_TRUE(authored);
    course->loadPattern(*authored, "1_meadow");
    const std::size_t made = course->getCoinPool().size();
    ASSERT_GT(made, 0u);
    // One coin is collected before the sweep, so both kinds have to come back: those merely passed
    // and one already taken.
    course->getCoinPool().front()->getComponent<game::Frogbucks>()->collect();
    // Leaving the layer does not take a coin out of the pool, so the loop can remove parents while
    // it walks.
    for (const auto& coin : course->getCoinPool()) { // what the sweeper does
        coin->getComponent<game::Collider>()->setEnabled(false);
        coin->removeFromParent();
    }
    course->loadPattern(*authored, "1_meadow");
    // The same size shows that the second laying reused the coins instead of making new ones.
    EXPECT_EQ(course->getCoinPool().size(), made);
    for (const auto& coin : course->getCoinPool()) {
        EXPECT_EQ(coin->getParent(), layer);
        EXPECT_TRUE(coin->getComponent<game::Collider>()->isEnabled());
        EXPECT_EQ(coin->getOpacity(), 255);
        EXPECT_FALSE(coin->getComponent<game::Frogbucks>()->isCollected());
    }
}

} // namespace
