#include "RunFixture.h"

#include "game/Collider.h"
#include "game/Frog.h"
#include "game/Physics.h"
#include "scenes/Course.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using game::GameplayConfig;

constexpr float kStep = 1.f / 120.f;
constexpr int kPlayLimit = 720;   // frames one jump (or a run along the ground) may take
constexpr int kTapGrid = 4;       // taps are tried every 1/30 s
constexpr int kCoyoteFrames = 12; // a tap may still come this long after running off an edge
constexpr int kSecondTaps[] = {-1, 8, 16, 24, 32, 44, 56}; // after the first; -1: none
constexpr int kBudget = 800; // plays per pattern and speed before the search gives up

// One authored pattern laid between the last island of a pattern before it and the first
// island of a pattern after it, with the real frog and stepper. The frog can be put down
// again at any landing: just after a landing its whole state is its place (it has both jumps,
// stands still vertically and runs at the one speed of the search).
class PatternRun {
public:
    enum class End { Reached, Landed, Fell, Crashed, TimedOut };
    struct Outcome {
        End end = End::TimedOut;
        pond::Vec2 at;          // where it landed
        float groundLeft = 0.f; // the left edge of what it landed on
        int leftGround = -1;    // the frame it first left the ground
        int frame = 0;          // the frame the play ended
    };

    PatternRun(const pond::TileMapInfo& patterns, const pond::TileMapInfo& around, std::string name)
        : patterns_(patterns), around_(around), name_(std::move(name)) {
        lay();
    }
    ~PatternRun() { clear(); }

    pond::Vec2 start() const { return {60.f, 172.f + 62.f}; }
    float length() const { return exitOrigin_ - patternOrigin_; }

    // The frog put down at `from`, tapping at frames `first` and `second` (-1: never), played
    // until it reaches the island after the pattern, lands after its taps, falls or crashes.
    Outcome play(pond::Vec2 from, int first, int second) {
        game::Collider* body = frog_->getCollider();
        physics_->removePhysicsObject(body); // forgets every contact and the ground it stood on
        physics_->addPhysicsObject(body);
        frog_->setPosition(from);
        body->setVelocity({0.f, 0.f});
        frog_->startMovement();
        Outcome outcome;
        bool airborne = false;
        for (int& frame = outcome.frame; frame < kPlayLimit; ++frame) {
            if (frame == first || frame == second) frog_->jump();
            frog_->update(kStep);
            physics_->update(kStep);
            if (crashed_) {
                lay();
                outcome.end = End::Crashed;
                return outcome;
            }
            if (frog_->getPositionY() + frog_->getContentSize().height <= 0.f) {
                outcome.end = End::Fell;
                return outcome;
            }
            if (!frog_->isOnTheGround()) {
                if (!airborne && outcome.leftGround < 0) outcome.leftGround = frame;
                airborne = true;
                continue;
            }
            const game::Collider* ground = frog_->getGrounds().back();
            if (ground == exit_) {
                outcome.end = End::Reached;
                return outcome;
            }
            if (airborne && frame > std::max(first, second)) {
                outcome.end = End::Landed;
                outcome.at = frog_->getPosition();
                outcome.groundLeft = ground->getBoundingBox().getMinX();
                return outcome;
            }
            airborne = false;
        }
        return outcome;
    }

private:
    void clear() {
        frog_.reset();
        course_.reset();
        physics_.reset();
        layer_.reset();
        pond::AutoreleasePool::current().drain();
    }

    void lay() {
        clear();
        crashed_ = false;
        layer_ = pond::Node::create();
        physics_ = std::make_unique<game::Physics>();
        course_ = std::make_unique<scenes::Course>(
            layer_.get(), *physics_,
            scenes::Course::Listeners{{}, {}, {}, [this](game::Crate*) { crashed_ = true; }});
        course_->loadPattern(around_, "0_before");
        patternOrigin_ = course_->getEnd();
        course_->loadPattern(patterns_, name_);
        exitOrigin_ = course_->getEnd();
        course_->loadPattern(around_, "0_after");
        for (pond::Node* child : layer_->getChildren())
            if (child->getPositionX() == exitOrigin_) exit_ = child->getComponent<game::Collider>();
        frog_ = game::Frog::create();
        layer_->addChild(frog_.get(), 1);
        physics_->addPhysicsObject(frog_->getCollider());
    }

    const pond::TileMapInfo& patterns_;
    const pond::TileMapInfo& around_;
    const std::string name_;
    pond::RefPtr<pond::Node> layer_;
    std::unique_ptr<game::Physics> physics_;
    std::unique_ptr<scenes::Course> course_;
    pond::RefPtr<game::Frog> frog_;
    const game::Collider* exit_ = nullptr;
    float patternOrigin_ = 0.f;
    float exitOrigin_ = 0.f;
    bool crashed_ = false;
};

// A depth-first search over tap times: from each landing, taps as late as the ground allows
// first, each with no second tap or one of a few delays; a landing place already tried (its
// ground and its x within a few points) is not tried again.
class WaySearch {
public:
    explicit WaySearch(PatternRun& run) : run_(run) {}

    bool find() { return explore(run_.start()); }
    int plays() const { return plays_; }

private:
    bool explore(pond::Vec2 from) {
        const PatternRun::Outcome still = run_.play(from, -1, -1);
        if (++plays_ > kBudget) return false;
        if (still.end == PatternRun::End::Reached) return true;
        if (still.end == PatternRun::End::Landed && tryLanding(still)) return true;
        // Taps later than running off an edge (or into a crate) come too late.
        const int leave = still.leftGround >= 0 ? still.leftGround : still.frame;
        for (int first = std::min(leave + kCoyoteFrames, kPlayLimit - 1); first >= 0;
             first -= kTapGrid) {
            for (const int delay : kSecondTaps) {
                if (plays_ > kBudget) return false;
                const PatternRun::Outcome outcome =
                    run_.play(from, first, delay < 0 ? -1 : first + delay);
                ++plays_;
                if (outcome.end == PatternRun::End::Reached) return true;
                if (outcome.end == PatternRun::End::Landed && tryLanding(outcome)) return true;
            }
        }
        return false;
    }

    bool tryLanding(const PatternRun::Outcome& landing) {
        const auto place =
            std::make_pair(std::lround(landing.groundLeft), std::lround(landing.at.x / 12.f));
        return tried_.insert(place).second && explore(landing.at);
    }

    PatternRun& run_;
    std::set<std::pair<long, long>> tried_;
    int plays_ = 0;
};

class PassabilityTest : public testing::RunFixture {
protected:
    void SetUp() override {
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("char_default.plist");
        patterns = pond::TileMapInfo::create(scenes::Course::kMapFile);
        around = pond::TileMapInfo::create(fixture("lead.tmx").string());
        ASSERT_TRUE(patterns && around);
    }
    void TearDown() override {
        GameplayConfig::getInstance().load();
        RunFixture::TearDown();
    }

    // The speed of a frog that has run without a stop from the start to x (the fastest any
    // frog can be there), on the authored tuning.
    static float FastestAt(float x) {
        GameplayConfig::getInstance().load();
        game::Physics physics;
        const pond::RefPtr<pond::Node> floor = pond::Node::create();
        game::Collider* ground = game::Collider::create({-1000.f, -100.f, 1.0e7f, 100.f});
        ground->setType("ground");
        ground->setDynamic(false);
        floor->addComponent(ground);
        physics.addPhysicsObject(ground);
        const pond::RefPtr<game::Frog> frog = game::Frog::create();
        frog->setPosition({284.f, 62.f});
        physics.addPhysicsObject(frog->getCollider());
        frog->startMovement();
        while (frog->getPositionX() < x) {
            frog->update(kStep);
            physics.update(kStep);
        }
        return frog->getCollider()->getVelocity().x;
    }

    // The lowest and the highest speed a frog can have in a pattern of `level`, whose patterns
    // are laid from the start of that level's world to its end (the last one for ever).
    static std::pair<float, float> SpeedsFor(int level, float patternLength) {
        const float lowest = GameplayConfig::Get<float>("baseSpeed") * game::Frog::kDesignWidth;
        const std::vector<float> worlds = scenes::LoadWorldLengths();
        if (level >= scenes::kHardestLevel || level >= static_cast<int>(worlds.size()))
            return {lowest, GameplayConfig::Get<float>("maxSpeed") * game::Frog::kDesignWidth};
        float end = 0.f;
        for (int world = 0; world < level; ++world)
            end += worlds[static_cast<std::size_t>(world)];
        return {lowest, FastestAt(end + patternLength)};
    }

    pond::RefPtr<pond::TileMapInfo> patterns;
    pond::RefPtr<pond::TileMapInfo> around;
};

TEST_F(PassabilityTest, TheSearchTellsAHopOverACrateFromAChasm) {
    const pond::RefPtr<pond::TileMapInfo> checks =
        pond::TileMapInfo::create(fixture("search.tmx").string());
    ASSERT_TRUE(checks);
    for (const float speed : {GameplayConfig::BaseSpeed, GameplayConfig::MaxSpeed}) {
        GameplayConfig::BaseSpeed = GameplayConfig::MaxSpeed = speed;
        PatternRun hop(*checks, *around, "1_hop");
        EXPECT_TRUE(WaySearch(hop).find()) << speed;
        PatternRun chasm(*checks, *around, "1_chasm");
        EXPECT_FALSE(WaySearch(chasm).find()) << speed;
    }
}

TEST_F(PassabilityTest, EveryPatternCanBeCrossedAtItsLowestAndHighestSpeed) {
    const scenes::PatternLibrary library = scenes::BuildPatternLibrary(*patterns);
    for (const auto& [level, names] : library) {
        EXPECT_GE(names.size(), 8u) << "level " << level;
        for (const std::string& name : names) {
            const float length = PatternRun(*patterns, *around, name).length();
            const auto [lowest, highest] = SpeedsFor(level, length);
            for (const float speed : {lowest, highest}) {
                GameplayConfig::BaseSpeed = GameplayConfig::MaxSpeed =
                    speed / game::Frog::kDesignWidth;
                PatternRun run(*patterns, *around, name);
                WaySearch search(run);
                const bool found = search.find();
                EXPECT_TRUE(found) << name << " at " << speed << " points a second: no way across"
                                   << (search.plays() > kBudget ? " (the search gave up)" : "");
            }
        }
    }
}

} // namespace
