// The collision stepper on a real course: every shipped pattern laid as a run lays it, a frog
// box running and hopping across it with the magnet pulling the coins it touches and the
// sweeper behind, the camera's layers moving every frame; against a flat loop doing the same
// box tests and the same pulls over the same boxes, read from the stepper once laid.
#include "BenchSupport.h"
#include "game/Collider.h"
#include "game/GameplayConfig.h"
#include "game/IPhysicsObject.h"
#include "game/Magnet.h"
#include "game/Physics.h"
#include "scenes/Course.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Create.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Node.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr float kStep = 1.f / 120.f;
constexpr std::int64_t kSteps = 1200; // ten seconds of running per iteration
constexpr float kRunSpeed = 600.f;    // px/s, about the starting speed
constexpr float kGravity = -1874.f;   // px/s^2
constexpr float kHop = 900.f;         // px/s up, whenever the frog stands
constexpr float kStartX = 300.f;
constexpr float kWater = -300.f; // a frog below this comes down again from kDrop
constexpr float kDrop = 1300.f;  // above every piece of the map
constexpr float kScreenW = 1136.f;
constexpr float kSweeperReach = 2000.f;
constexpr pond::Rect kFrogBox{-35.f, -62.f, 70.f, 120.f};
constexpr pond::Rect kMagnetBox{-50.f, -50.f, 100.f, 100.f};
// A screen wide, anchored bottom-right 1.5 screens behind the frog.
constexpr pond::Rect kSweeperBox{-2.5f * kScreenW, -kSweeperReach, kScreenW, 2.f * kSweeperReach};

const float kShare = std::min(game::Magnet::kPull * kStep, 1.f);

void report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSteps);
    state.counters["s_per_step"] =
        benchmark::Counter(double(kSteps), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// ---- the course ----

// Every pattern of the shipped map, level by level, after the starting ground.
class LaidCourse {
public:
    LaidCourse() {
        const char* const fromEnvironment = std::getenv("DORVANEL_ASSETS");
        pond::FileUtils& files = pond::FileUtils::getInstance();
        files.setResourceRoot(fromEnvironment && *fromEnvironment ? fromEnvironment
                                                                  : DORVANEL_ASSETS_DIR);
        files.setSearchPaths({"data", "textures/sd"});
        game::GameplayConfig::getInstance().load();
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
        layer = pond::Node::create();
        course =
            std::make_unique<scenes::Course>(layer.get(), physics, scenes::Course::Listeners{});
        if (!course->loadMap()) std::fprintf(stderr, "bench: the pattern map did not load\n");
        course->layStartingGround(kStartX);
        for (const auto& [level, names] : course->getLibrary())
            for (const std::string& name : names)
                course->loadPattern(*course->getMap(), name);
        for (const auto& coin : course->getCoinPool())
            if (auto* collider = coin->getComponent<game::Collider>()) coins.push_back(collider);
        for (game::Collider* coin : coins)
            laidAt.push_back(coin->getPosition());
        pond::AutoreleasePool::current().drain();
    }
    float end() const { return course->getEnd(); }

    game::Physics physics;
    pond::RefPtr<pond::Node> layer;
    std::unique_ptr<scenes::Course> course;
    std::vector<game::Collider*> coins; // in the pool's order
    std::vector<pond::Vec2> laidAt;
};

// Laid once for every benchmark and never taken apart: the engine's caches it uses outlive it.
LaidCourse& laidCourse() {
    static LaidCourse* const course = new LaidCourse;
    return *course;
}

// ---- the game's stepper ----

// What a mover does with a coin it starts to touch.
enum class Role { Collects, Pulls, Sweeps };

// What the frog's pieces hear: the magnet takes the coins it touches, the frog collects them.
class Listener : public pond::Node, public game::IPhysicsObject {
    friend pond::Creator;

public:
    static Listener* create() { return pond::create<Listener>(); }
    // Contacts among the frog's own pieces are not counted: the flat loop has none.
    void onCollisionEnter(game::Collider* other) override {
        reports += !other->isDynamic();
        if (role == Role::Sweeps) return;
        const auto coin = coinIndex->find(other);
        if (coin == coinIndex->end() || (*collectedCoins)[coin->second]) return;
        if (role == Role::Collects) {
            (*collectedCoins)[coin->second] = 1;
            ++collected;
        } else {
            pulled.push_back(coin->second);
        }
    }
    void onCollisionLeave(game::Collider* other) override { reports += !other->isDynamic(); }

    const std::unordered_map<const game::Collider*, std::size_t>* coinIndex = nullptr;
    std::vector<std::uint8_t>* collectedCoins = nullptr; // per coin
    Role role = Role::Sweeps;
    std::vector<std::size_t> pulled;
    std::int64_t reports = 0;
    std::int64_t collected = 0;
};

game::Collider* attach(pond::Node* node, const pond::Rect& rect, bool trigger,
                       game::Physics& physics) {
    game::Collider* collider = game::Collider::create(rect);
    collider->setTrigger(trigger);
    node->addComponent(collider);
    physics.addPhysicsObject(collider);
    return collider;
}

struct StepperRun {
    explicit StepperRun(LaidCourse& laid) : course(laid) {
        collectedCoins.assign(course.coins.size(), 0);
        for (std::size_t i = 0; i < course.coins.size(); ++i)
            coinIndex[course.coins[i]] = i;
        scenery = pond::Node::create();
        frog = Listener::create();
        frog->setPosition({kStartX, kDrop});
        frog->coinIndex = &coinIndex;
        frog->collectedCoins = &collectedCoins;
        frog->role = Role::Collects;
        course.layer->addChild(frog);
        body = attach(frog, kFrogBox, false, course.physics);
        body->setAcceleration({0.f, kGravity});
        magnet = Listener::create();
        magnet->coinIndex = &coinIndex;
        magnet->collectedCoins = &collectedCoins;
        magnet->role = Role::Pulls;
        frog->addChild(magnet);
        attach(magnet, kMagnetBox, true, course.physics);
        sweeper = Listener::create();
        frog->addChild(sweeper);
        attach(sweeper, kSweeperBox, true, course.physics);
        pond::AutoreleasePool::current().drain();
    }
    ~StepperRun() {
        benchmark::DoNotOptimize(frog->reports + magnet->reports + sweeper->reports);
        lap(); // the course as it was laid, for the next benchmark
        for (const auto& collider : {body, magnet->getComponent<game::Collider>(),
                                     sweeper->getComponent<game::Collider>()})
            course.physics.removePhysicsObject(collider);
        frog->removeFromParent();
        pond::AutoreleasePool::current().drain();
    }

    void step() {
        pond::Vec2 velocity = body->getVelocity();
        if (velocity.y == 0.f) velocity.y = kHop;
        body->setVelocity({kRunSpeed, velocity.y});
        pull();
        course.physics.update(kStep);
        scenery->setPositionX(frog->getPositionX()); // the camera's layers follow the frog
        if (frog->getPositionY() < kWater) {
            frog->setPositionY(kDrop);
            body->setVelocity({kRunSpeed, -1.f});
        }
        if (frog->getPositionX() > course.end()) lap();
    }
    // As game::Magnet pulls: a share of the way to the magnet every frame.
    void pull() {
        const pond::Vec2 target = frog->getPosition();
        std::erase_if(magnet->pulled, [&](std::size_t i) { return collectedCoins[i] != 0; });
        for (const std::size_t i : magnet->pulled) {
            game::Collider* coin = course.coins[i];
            const pond::Vec2 at = coin->getPosition();
            coin->setPosition(at + (target - at) * kShare);
        }
    }
    // Back to the start, with every coin where it was laid.
    void lap() {
        frog->setPositionX(kStartX);
        magnet->pulled.clear();
        collectedCoins.assign(course.coins.size(), 0);
        for (std::size_t i = 0; i < course.coins.size(); ++i) {
            course.coins[i]->setPosition(course.laidAt[i]);
        }
    }

    LaidCourse& course;
    std::unordered_map<const game::Collider*, std::size_t> coinIndex;
    // A collected coin stays where it is, a trigger still, as in a run; it is not pulled or
    // counted again.
    std::vector<std::uint8_t> collectedCoins;
    pond::RefPtr<pond::Node> scenery;
    Listener* frog = nullptr;
    Listener* magnet = nullptr;
    Listener* sweeper = nullptr;
    game::Collider* body = nullptr;
};

void BM_CourseStepper(benchmark::State& state) {
    StepperRun run(laidCourse());
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kSteps; ++i)
            run.step();
        pond::AutoreleasePool::current().drain();
    }
    report(state);
}

// ---- the same box tests, flat ----

struct Flat {
    float minX, minY, maxX, maxY;
};

bool intersects(const Flat& a, const Flat& b) {
    return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

Flat flatOf(const pond::Rect& box) {
    return {box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY()};
}

Flat flat(const pond::Rect& rect, pond::Vec2 at) {
    return flatOf({rect.origin + at, rect.size});
}

// The course's boxes in registration order, with what the frog needs to know of each.
struct FlatCourse {
    std::vector<Flat> boxes;
    std::vector<pond::Rect> rects; // each collider's own rect, for the boxes that move
    std::vector<std::uint8_t> solid;
    std::vector<std::size_t> coinBox; // the box of each pooled coin
    std::vector<pond::Vec2> coinAt;   // where each coin is
    std::vector<pond::Vec2> laidAt;   // and where it was laid
};

FlatCourse flatCourse(const LaidCourse& laid) {
    FlatCourse course;
    std::unordered_map<const game::Collider*, std::size_t> coins;
    for (std::size_t i = 0; i < laid.coins.size(); ++i)
        coins[laid.coins[i]] = i;
    course.coinBox.resize(laid.coins.size());
    for (const auto& collider : laid.physics.getObjects()) {
        const std::size_t box = course.boxes.size();
        const pond::Rect world = collider->getBoundingBox();
        course.boxes.push_back(flatOf(world));
        course.rects.push_back(collider->getRect());
        course.solid.push_back(!collider->isTrigger());
        if (const auto coin = coins.find(collider.get()); coin != coins.end())
            course.coinBox[coin->second] = box;
    }
    course.coinAt = laid.laidAt;
    course.laidAt = laid.laidAt;
    return course;
}

struct FlatMover {
    pond::Rect rect;
    std::vector<std::uint8_t> touching; // per box
};

class FlatRun {
public:
    explicit FlatRun(const LaidCourse& laid) : course_(flatCourse(laid)), end_(laid.end()) {
        isCollected_.assign(course_.coinBox.size(), 0);
        isCoin_.assign(course_.boxes.size(), kNoCoin);
        for (std::size_t i = 0; i < course_.coinBox.size(); ++i)
            isCoin_[course_.coinBox[i]] = i;
        for (FlatMover* mover : {&frogBox_, &magnet_, &sweeper_})
            mover->touching.assign(course_.boxes.size(), 0);
    }

    void step() {
        if (velocity_.y == 0.f) velocity_.y = kHop;
        velocity_ = {kRunSpeed, velocity_.y + kGravity * kStep};
        pull();
        move();
        contacts(frogBox_, frogAt_, Role::Collects);
        contacts(magnet_, flat(kMagnetBox, frog_), Role::Pulls);
        contacts(sweeper_, flat(kSweeperBox, frog_), Role::Sweeps);
        if (frog_.y < kWater) {
            frog_.y = kDrop;
            velocity_ = {kRunSpeed, -1.f};
        }
        if (frog_.x > end_) lap();
    }
    std::int64_t collected() const { return collected_; }
    std::int64_t reports() const { return reports_; }
    pond::Vec2 frog() const { return frog_; }

private:
    static constexpr std::size_t kNoCoin = ~std::size_t(0);

    // The frog's box as the stepper computes it, so that both sides round alike.
    void move() {
        float dx = velocity_.x * kStep;
        float dy = velocity_.y * kStep;
        pond::Rect box{kFrogBox.origin + frog_, kFrogBox.size};
        const std::vector<Flat>& boxes = course_.boxes;
        Flat t = flatOf({box.origin.x + dx, box.origin.y, box.size.width, box.size.height});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Flat& o = boxes[i];
            if (!course_.solid[i] || !intersects(t, o) || t.minY >= o.maxY || t.maxY <= o.minY)
                continue;
            dx = dx > 0.f ? std::min(dx, o.minX - box.getMaxX())
                          : std::max(dx, o.maxX - box.getMinX());
            velocity_.x = 0.f;
        }
        box.origin.x += dx;
        t = flatOf({box.origin.x, box.origin.y + dy, box.size.width, box.size.height});
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Flat& o = boxes[i];
            if (!course_.solid[i] || !intersects(t, o) || t.minX >= o.maxX || t.maxX <= o.minX)
                continue;
            dy = dy > 0.f ? std::min(dy, o.minY - box.getMaxY())
                          : std::max(dy, o.maxY - box.getMinY());
            velocity_.y = 0.f;
        }
        box.origin.y += dy;
        frog_ += {dx, dy};
        frogAt_ = flatOf(box);
    }
    void contacts(FlatMover& mover, const Flat& at, Role role) {
        for (std::size_t i = 0; i < course_.boxes.size(); ++i) {
            const std::uint8_t now = intersects(at, course_.boxes[i]);
            if (now == mover.touching[i]) continue;
            mover.touching[i] = now;
            ++reports_;
            if (!now || role == Role::Sweeps || isCoin_[i] == kNoCoin || isCollected_[isCoin_[i]])
                continue;
            if (role == Role::Collects) {
                isCollected_[isCoin_[i]] = 1;
                ++collected_;
            } else {
                pulled_.push_back(isCoin_[i]);
            }
        }
    }
    void pull() {
        std::erase_if(pulled_, [&](std::size_t c) { return isCollected_[c] != 0; });
        for (const std::size_t c : pulled_)
            placeCoin(c, course_.coinAt[c] + (frog_ - course_.coinAt[c]) * kShare);
    }
    void placeCoin(std::size_t c, pond::Vec2 at) {
        course_.coinAt[c] = at;
        course_.boxes[course_.coinBox[c]] = flat(course_.rects[course_.coinBox[c]], at);
    }
    void lap() {
        frog_.x = kStartX;
        pulled_.clear();
        isCollected_.assign(course_.coinBox.size(), 0);
        for (std::size_t c = 0; c < course_.coinBox.size(); ++c) {
            placeCoin(c, course_.laidAt[c]);
        }
    }

    FlatCourse course_;
    float end_;
    std::vector<std::size_t> isCoin_; // per box: its coin, or kNoCoin
    FlatMover frogBox_{kFrogBox, {}};
    FlatMover magnet_{kMagnetBox, {}};
    FlatMover sweeper_{kSweeperBox, {}};
    pond::Vec2 frog_{kStartX, kDrop};
    Flat frogAt_{};
    pond::Vec2 velocity_;
    std::vector<std::size_t> pulled_;
    std::vector<std::uint8_t> isCollected_; // per coin
    std::int64_t reports_ = 0;
    std::int64_t collected_ = 0;
};

void BM_CourseFlatLoop(benchmark::State& state) {
    FlatRun run(laidCourse());
    state.counters["boxes"] = double(laidCourse().physics.getObjects().size());
    for (auto _ : state)
        for (std::int64_t i = 0; i < kSteps; ++i)
            run.step();
    benchmark::DoNotOptimize(run.reports());
    report(state);
}

BENCHMARK(BM_CourseStepper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseFlatLoop)->Unit(benchmark::kMillisecond);

} // namespace

// Both sides run two laps from the start; they do the same work when the frog ends in the same
// place, having collected as many coins and heard as many contacts.
bool sameWork() {
    const std::int64_t steps = std::int64_t(2.f * laidCourse().end() / (kRunSpeed * kStep));
    FlatRun flatRun(laidCourse()); // before the frog's own boxes join the course
    StepperRun stepper(laidCourse());
    for (std::int64_t i = 0; i < steps; ++i) {
        stepper.step();
        flatRun.step();
    }
    const std::int64_t reports =
        stepper.frog->reports + stepper.magnet->reports + stepper.sweeper->reports;
    const pond::Vec2 frog = stepper.frog->getPosition();
    std::printf("%zu boxes, %lld steps: the stepper collected %lld coins and heard %lld contacts, "
                "the flat loop %lld and %lld\n",
                laidCourse().physics.getObjects().size(), (long long)steps,
                (long long)stepper.frog->collected, (long long)reports,
                (long long)flatRun.collected(), (long long)flatRun.reports());
    return stepper.frog->collected == flatRun.collected() && reports == flatRun.reports() &&
           frog.x == flatRun.frog().x && frog.y == flatRun.frog().y;
}

int main(int argc, char** argv) {
    if (!sameWork()) {
        std::fprintf(stderr, "bench: the stepper and the flat loop do not do the same work\n");
        return 1;
    }
    return bench::runWithRatios(
        argc, argv,
        {{"stepper / flat loop on the shipped course", "BM_CourseStepper", "BM_CourseFlatLoop"}});
}
