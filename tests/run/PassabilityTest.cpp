#include "RunFixture.h"

#include "CourseCopy.h"
#include "WaySearch.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "game/Physics.h"
#include "scenes/Course.h"
#include "scenes/RestartPoint.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using game::Frog;
using game::GameplayConfig;

constexpr int kTapWindow = 12;       // frames of 1/120 s: a tenth of a second, what a player times
constexpr float kSpeedGrid = 40.f;   // points a second between the speeds a pattern is tried at
constexpr float kRerunShare = 1.25f; // falls make a frog run parts of a world twice

// One pattern laid as a run lays it, between the last island of a pattern before it (a medium
// island, the smallest a pattern may end on) and the first island of a pattern after it, and
// copied for the search: the way across ends on the island after it.
class LaidPattern {
public:
    LaidPattern(const pond::TileMapInfo& patterns, const pond::TileMapInfo& around,
                const std::string& name) {
        const pond::RefPtr<pond::Node> layer = pond::Node::create();
        game::Physics physics;
        scenes::Course course(layer.get(), physics, {});
        course.loadPattern(around, "0_before");
        origin_ = course.getEnd();
        course.loadPattern(patterns, name);
        exit_ = course.getEnd();
        course.loadPattern(around, "0_after");
        copy_ =
            std::make_unique<probe::CourseCopy>(scenes::CollectCourseBoxes(*layer), exit_ + 40.f);
    }

    probe::CourseCopy& copy() { return *copy_; }
    float origin() const { return origin_; }

    // Every place where the run puts back a frog that falls between the island before the
    // pattern and the island after it.
    std::vector<pond::Vec2> restartPoints() const {
        std::vector<pond::Vec2> points;
        for (float x = 0.f; x < exit_ + 100.f; x += 8.f) {
            const std::optional<pond::Vec2> point =
                scenes::ChooseRestartPoint(copy_->boxes(), x, copy_->frogWidth());
            if (!point || point->x >= exit_) continue;
            const bool known = std::any_of(points.begin(), points.end(), [&](pond::Vec2 p) {
                return std::abs(p.x - point->x) < 1.f && std::abs(p.y - point->y) < 1.f;
            });
            if (!known) points.push_back(*point);
        }
        return points;
    }

private:
    float origin_ = 0.f;
    float exit_ = 0.f;
    std::unique_ptr<probe::CourseCopy> copy_;
};

// The speed of a frog that has run without a stop for `distance` points from a standing start:
// its cap, since it never stopped.
float CapAfter(float distance) {
    const pond::RefPtr<Frog> frog = Frog::create();
    frog->startMovement();
    float x = 0.f;
    while (x < distance) {
        frog->update(probe::kStep);
        x += frog->getCollider()->getVelocity().x * probe::kStep;
    }
    return std::max(frog->getCollider()->getVelocity().x,
                    GameplayConfig::BaseSpeed * Frog::kDesignWidth);
}

// The caps a frog can run toward in a pattern of `level`: from the cap of the fastest arrival
// at the start of the level's world to the cap of a frog that ran its whole world and a share
// again (the hardest level's patterns go on for ever: up to the top speed), every kSpeedGrid.
std::vector<float> CapsFor(int level) {
    const std::vector<float> worlds = scenes::LoadWorldLengths();
    float start = 0.f;
    for (int world = 1; world < level && world <= static_cast<int>(worlds.size()); ++world)
        start += worlds[static_cast<std::size_t>(world - 1)];
    const float top = GameplayConfig::MaxSpeed * Frog::kDesignWidth;
    const bool last = level >= scenes::kHardestLevel || level >= static_cast<int>(worlds.size());
    const float low = CapAfter(start);
    const float high =
        last ? top
             : std::min(top, CapAfter((start + worlds[static_cast<std::size_t>(level - 1)]) *
                                      kRerunShare));
    const int steps = std::max(1, static_cast<int>(std::ceil((high - low) / kSpeedGrid)));
    std::vector<float> caps;
    for (int i = 0; i <= steps; ++i)
        caps.push_back(low + (high - low) * static_cast<float>(i) / steps);
    return caps;
}

struct Start {
    std::string name;
    probe::FrogState state;
};

// Where a frog running toward `cap` can come into the pattern: along the island before it at
// full speed or still speeding up from the base speed, and standing at every restart point.
std::vector<Start> StartsFor(const LaidPattern& pattern, float cap) {
    const float base = GameplayConfig::BaseSpeed * Frog::kDesignWidth;
    const float bonus = cap / Frog::kDesignWidth - GameplayConfig::BaseSpeed;
    const pond::Vec2 lead{60.f, 172.f + Frog::kFeet};
    std::vector<Start> starts{
        {"its start at full speed", {lead, cap, bonus, false}},
        {"its start, speeding up from the base speed", {lead, base, bonus, false}}};
    for (const pond::Vec2 point : pattern.restartPoints())
        starts.push_back(
            {fmt::format("the restart point at x {:.0f} (pattern x {:.0f}), height {:.0f}", point.x,
                         point.x - pattern.origin(), point.y),
             {{point.x, point.y + Frog::kFeet}, 0.f, bonus, true}});
    return starts;
}

std::vector<std::string> AuthoredPatternNames() {
    std::ifstream file(std::string(DORVANEL_ASSETS_DIR) + "/data/" + scenes::Course::kMapFile);
    std::stringstream text;
    text << file.rdbuf();
    const std::string map = text.str();
    std::vector<std::string> names;
    const std::regex group(R"(<objectgroup[^>]*\bname="([^"]+)\")");
    for (auto it = std::sregex_iterator(map.begin(), map.end(), group);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

class PassabilityTest : public testing::RunFixture {
protected:
    void SetUp() override {
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("char_default.plist");
        patterns = pond::TileMapInfo::create(scenes::Course::kMapFile);
        around = pond::TileMapInfo::create(fixture("lead.tmx").string());
        ASSERT_TRUE(patterns && around);
    }

    pond::RefPtr<pond::TileMapInfo> patterns;
    pond::RefPtr<pond::TileMapInfo> around;
};

TEST_F(PassabilityTest, TheSearchTellsAHopFromAChasmAndATapAPlayerCanTimeFromOneTooFine) {
    const pond::RefPtr<pond::TileMapInfo> checks =
        pond::TileMapInfo::create(fixture("search.tmx").string());
    ASSERT_TRUE(checks);
    const auto crossed = [&](const std::string& name, float speed, int window) {
        LaidPattern pattern(*checks, *around, name);
        const float bonus = speed / Frog::kDesignWidth - GameplayConfig::BaseSpeed;
        const probe::FrogState lead{{60.f, 172.f + Frog::kFeet}, speed, bonus, false};
        return probe::WaySearch(pattern.copy(), window).find(lead).has_value();
    };
    const float base = GameplayConfig::BaseSpeed * Frog::kDesignWidth;
    EXPECT_TRUE(crossed("1_hop", base, kTapWindow));
    EXPECT_FALSE(crossed("1_chasm", base, 1));
    EXPECT_TRUE(crossed("1_brink", 900.f, 1));           // a perfect tap lands on the pin
    EXPECT_FALSE(crossed("1_brink", 900.f, kTapWindow)); // but no player's does
}

class PatternPassability : public PassabilityTest,
                           public testing::WithParamInterface<std::string> {};

TEST_P(PatternPassability,
       CanBeCrossedAtEverySpeedFromItsStartAndEveryRestartWithTapsAPlayerCanTime) {
    const std::string& name = GetParam();
    const int level = scenes::GetPatternLevel(name);
    for (const float cap : CapsFor(level)) {
        LaidPattern pattern(*patterns, *around, name);
        for (const Start& start : StartsFor(pattern, cap)) {
            probe::WaySearch search(pattern.copy(), kTapWindow);
            EXPECT_TRUE(search.find(start.state).has_value())
                << name << " running toward " << std::lround(cap) << " points a second, from "
                << start.name << ": " << search.whereItFailed();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Authored, PatternPassability, testing::ValuesIn(AuthoredPatternNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The first world is a stretch to learn on: a player who has not found the second tap yet gets
// across every pattern of it with single hops, from its start and from every restart.
class LearningStretch : public PassabilityTest, public testing::WithParamInterface<std::string> {};

TEST_P(LearningStretch, CanBeCrossedWithSingleHops) {
    const std::string& name = GetParam();
    for (const float cap : CapsFor(1)) {
        LaidPattern pattern(*patterns, *around, name);
        for (const Start& start : StartsFor(pattern, cap)) {
            probe::WaySearch search(pattern.copy(), kTapWindow, 4000,
                                    probe::WaySearch::Jumps::SingleOnly);
            EXPECT_TRUE(search.find(start.state).has_value())
                << name << " running toward " << std::lround(cap) << " points a second, from "
                << start.name << ", with single hops: " << search.whereItFailed();
        }
    }
}

std::vector<std::string> FirstLevelNames() {
    std::vector<std::string> names = AuthoredPatternNames();
    std::erase_if(names, [](const std::string& name) { return scenes::GetPatternLevel(name) != 1; });
    return names;
}

INSTANTIATE_TEST_SUITE_P(Authored, LearningStretch, testing::ValuesIn(FirstLevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The second tap is first asked for by a pattern made to teach it: the opening of the second
// level, which a single hop cannot cross and a double jump can.
TEST_F(PassabilityTest, TheFirstDoubleJumpIsTaughtByTheSecondLevelsOpening) {
    const scenes::LevelOpenings openings = scenes::LoadLevelOpenings();
    ASSERT_TRUE(openings.count(2) && !openings.at(2).empty());
    const std::string lesson = openings.at(2).front();
    ASSERT_EQ(scenes::GetPatternLevel(lesson), 2);
    const float cap = CapsFor(2).front();
    LaidPattern pattern(*patterns, *around, lesson);
    const Start start = StartsFor(pattern, cap).front();
    probe::WaySearch single(pattern.copy(), kTapWindow, 4000, probe::WaySearch::Jumps::SingleOnly);
    EXPECT_FALSE(single.find(start.state).has_value()) << lesson << " needs no second tap";
    probe::WaySearch twice(pattern.copy(), kTapWindow);
    EXPECT_TRUE(twice.find(start.state).has_value()) << twice.whereItFailed();
}

TEST_F(PassabilityTest, EveryLevelHasTwelvePatterns) {
    for (const auto& [level, names] : scenes::BuildPatternLibrary(*patterns))
        EXPECT_GE(names.size(), 12u) << "level " << level;
}

} // namespace
