// Cost of one frame of the collision stepper moving the frog, the magnet and the sweeper over
// a course of static boxes, against (a) a flat loop doing the same box tests over the same
// boxes, precomputed in world space, and (b) Box2D with the same boxes as static bodies.
#include "BenchSupport.h"
#include "game/Collider.h"
#include "game/IPhysicsObject.h"
#include "game/Physics.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Create.h>
#include <pond/scene/Node.h>

#include <benchmark/benchmark.h>

#if DORVANEL_BENCH_BOX2D
#include <box2d/box2d.h>
#endif

#include <cstdint>
#include <string>
#include <vector>

namespace {

// At the run speed below, one step is 600 / 120 = 5 px forward, and gravity adds 1874 / 120, about
// 15.6 px/s, downwards.
constexpr float kStep = 1.f / 120.f;
constexpr float kRunSpeed = 600.f;       // px/s, about the starting speed
constexpr float kGravity = -1874.f;      // px/s^2
constexpr float kScreenW = 1136.f;
constexpr float kScreenH = 640.f;
constexpr float kSegment = 600.f;        // width of a ground piece
// With 100 boxes the course is 30000 px long, so the frog goes back once past 27000. A course of
// 3300 px or less would put the limit at or before the start at x = 300, and the frog would wrap
// on every step.
constexpr float kWrapMargin = 3000.f;    // the frog is put back to the start this far from the end
constexpr pond::Rect kFrogBox{-35.f, -62.f, 70.f, 120.f};
constexpr pond::Rect kMagnetBox{-50.f, -50.f, 100.f, 100.f};
// The sweeper: a screen-sized box anchored bottom-right, 1.5 screens behind the frog.
constexpr pond::Rect kSweeperBox{-1.5f * kScreenW - kScreenW, 0.f, kScreenW, kScreenH};

struct CourseBox {
    pond::Rect rect;   // world
    bool trigger = false;
};

// Half ground pieces tiling the floor, half pick-ups over it and platforms above the head, so
// the frog rests on the floor, passes pick-ups and is never blocked: the same work every step.
struct Course {
    std::vector<CourseBox> boxes;
    float length = 0.f;
};

// The floor takes count / 2 boxes; the rest are spread evenly over its length. For 100 boxes that
// is 50 ground pieces, then one box every 600 px from x = 150. An odd count gives the extra box to
// the second group.
Course makeCourse(int count) {
    Course course;
    const int grounds = count / 2;
    course.length = float(grounds) * kSegment;
    for (int i = 0; i < grounds; ++i) course.boxes.push_back({{float(i) * kSegment, 0.f, kSegment, 100.f}, false});
    for (int i = 0; course.boxes.size() < std::size_t(count); ++i) {
        const float x = float(i) * course.length / float(count - grounds) + 150.f;
        // The frog at rest spans y = 100 to 220, so a pick-up at 150 to 190 is in its path and a
        // platform from 420 up is clear of its head.
        if (i % 2 == 0) course.boxes.push_back({{x, 150.f, 40.f, 40.f}, true});      // coin
        else course.boxes.push_back({{x, 420.f, 300.f, 40.f}, false});               // platform
    }
    return course;
}

// Steps times boxes stays at a million: 10000 steps for 100 boxes, 1000 for 1000, 100 for 10000.
// Bigger courses still get 100 steps. The count must not be zero, as it divides.
std::int64_t stepsFor(int count) { return std::max<std::int64_t>(100, 10000LL * 100 / count); }

// steps is the number done in one iteration. The counter multiplies it by the iterations, divides
// by the time and inverts: 10000 steps in 2 ms come out as 0.2 us per step.
void report(benchmark::State& state, std::int64_t steps) {
    state.SetItemsProcessed(state.iterations() * steps);
    // Seconds per step, printed with an SI prefix (u = microseconds).
    state.counters["s_per_step"] = benchmark::Counter(
        double(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- the game's stepper ----

class Listener : public pond::Node, public game::IPhysicsObject {
    friend pond::Creator;

public:
    static Listener* create() { return pond::create<Listener>(); }
    // Entering and leaving both count, so a box that is passed adds two, as in BM_FlatLoop.
    void onCollisionEnter(game::Collider*) override { ++reports; }
    void onCollisionLeave(game::Collider*) override { ++reports; }
    std::int64_t reports = 0;
};

game::Collider* attach(pond::Node* node, const pond::Rect& rect, bool dynamic, bool trigger,
                       game::Physics& physics) {
    game::Collider* collider = game::Collider::create(rect);
    collider->setDynamic(dynamic);
    collider->setTrigger(trigger);
    node->addComponent(collider);
    physics.addPhysicsObject(collider);
    return collider;
}

// The course as colliders on nodes, with the frog and what rides on it.
struct StepperWorld {
    // The raw pointers kept here are good for as long as root holds the node tree. So root is
    // retained before the pool is drained below, and released only in the destructor.
    explicit StepperWorld(const Course& course) {
        root = pond::Node::create();
        root->retain();
        for (const CourseBox& box : course.boxes) {
            pond::Node* node = pond::Node::create();
            node->setPosition(box.rect.origin);
            root->addChild(node);
            // The node carries the position and the rect starts at zero, so together they give the
            // course's world rect: a node at (750, 420) with a 300 by 40 rect for the first
            // platform of 100 boxes.
            const pond::Rect rect{0.f, 0.f, box.rect.size.width, box.rect.size.height};
            game::Collider* collider = attach(node, rect, false, box.trigger, physics);
            if (box.trigger) coins.push_back(collider);
        }
        frog = Listener::create();
        // The bottom of the frog's box is then at 162 - 62 = 100, the top of the ground, so it
        // starts at rest instead of falling.
        frog->setPosition({300.f, 162.f});
        root->addChild(frog);
        body = attach(frog, kFrogBox, true, false, physics);
        body->setAcceleration({0.f, kGravity});
        magnet = Listener::create();
        frog->addChild(magnet);
        attach(magnet, kMagnetBox, true, true, physics);
        // Relative to the frog this box covers x = -2840 to -1704, so it lies before the course
        // until the frog reaches x = 1704. Its bottom is at the frog's own height, above the
        // ground pieces.
        sweeper = Listener::create();
        frog->addChild(sweeper);
        attach(sweeper, kSweeperBox, true, true, physics);
        pond::AutoreleasePool::current().drain();
    }
    ~StepperWorld() {
        // The counts are read while root still holds the listeners. The physics member outlives
        // the nodes released below, since members are destroyed after this body has run.
        benchmark::DoNotOptimize(frog->reports + magnet->reports + sweeper->reports);
        root->release();
        pond::AutoreleasePool::current().drain();
    }
    // The x speed is set anew before each update, so a contact can't slow the run for longer than
    // a step, while y keeps its value. Only x is wrapped, which leaves the frog at its height.
    void step(float length) {
        body->setVelocity({kRunSpeed, body->getVelocity().y});
        physics.update(kStep);
        if (frog->getPositionX() > length - kWrapMargin) frog->setPositionX(300.f);
    }

    game::Physics physics;
    pond::Node* root = nullptr;
    Listener* frog = nullptr;
    Listener* magnet = nullptr;
    Listener* sweeper = nullptr;
    game::Collider* body = nullptr;
    std::vector<game::Collider*> coins;
};

void BM_Stepper(benchmark::State& state) {
    const Course course = makeCourse(int(state.range(0)));
    const std::int64_t steps = stepsFor(int(state.range(0)));
    StepperWorld world(course);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < steps; ++i) world.step(course.length);
        // Drained inside the timing, once per batch of steps, so that pooled objects don't pile up
        // from one iteration to the next.
        pond::AutoreleasePool::current().drain();
    }
    report(state, steps);
}

// As in a run with the magnet perk: a coin is moved through its collider before every step,
// so the kept boxes must be checked again each time. It wobbles by a pixel, so the course
// stays the same.
void BM_StepperPullingACoin(benchmark::State& state) {
    const Course course = makeCourse(int(state.range(0)));
    const std::int64_t steps = stepsFor(int(state.range(0)));
    StepperWorld world(course);
    std::size_t next = 0;
    float wobble = 1.f;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < steps; ++i) {
            // Coins are taken in turn. The list has at least one for a positive count, because
            // makeCourse starts its second group with a pick-up.
            game::Collider* coin = world.coins[next++ % world.coins.size()];
            coin->setPosition(coin->getPosition() + pond::Vec2{wobble, 0.f});
            wobble = -wobble;
            world.step(course.length);
        }
        pond::AutoreleasePool::current().drain();
    }
    report(state, steps);
}

// ---- the same box tests, flat ----

struct Flat {
    float minX, minY, maxX, maxY;
};

// Edges that only touch count as overlapping: a frog box with minY = 100 meets ground with maxY =
// 100. That keeps a resting frog in contact with the floor.
bool intersects(const Flat& a, const Flat& b) {
    return !(a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY);
}

Flat flat(const pond::Rect& rect, pond::Vec2 at) {
    return {rect.origin.x + at.x, rect.origin.y + at.y, rect.origin.x + at.x + rect.size.width,
            rect.origin.y + at.y + rect.size.height};
}

struct FlatMover {
    pond::Rect rect;
    bool trigger;
    std::vector<std::uint8_t> touching;   // per static box
};

void BM_FlatLoop(benchmark::State& state) {
    const Course course = makeCourse(int(state.range(0)));
    const std::int64_t steps = stepsFor(int(state.range(0)));
    std::vector<Flat> boxes;
    std::vector<std::uint8_t> solid;
    for (const CourseBox& box : course.boxes) {
        boxes.push_back(flat(box.rect, {}));
        solid.push_back(!box.trigger);
    }
    FlatMover movers[] = {{kFrogBox, false, {}}, {kMagnetBox, true, {}}, {kSweeperBox, true, {}}};
    // contacts indexes touching by box number, so it must be as long as boxes. Starting from zero,
    // the boxes touched in the first step count as entered.
    for (FlatMover& mover : movers) mover.touching.assign(boxes.size(), 0);
    pond::Vec2 frog{300.f, 162.f};
    pond::Vec2 velocity;
    std::int64_t reports = 0;
    const auto contacts = [&](FlatMover& mover, const Flat& at) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const std::uint8_t now = intersects(at, boxes[i]);
            reports += now != mover.touching[i];
            mover.touching[i] = now;
        }
    };
    for (auto _ : state) {
        for (std::int64_t s = 0; s < steps; ++s) {
            // Gravity is added before the move, so a resting frog tries to sink about 0.13 px in a
            // step and the ground stops it again.
            velocity = {kRunSpeed, velocity.y + kGravity * kStep};
            float dx = velocity.x * kStep;
            float dy = velocity.y * kStep;
            Flat at = flat(kFrogBox, frog);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Flat& o = boxes[i];
                const Flat t{at.minX + dx, at.minY, at.maxX + dx, at.maxY};
                // The ground under a resting frog touches it along an edge only, 100 against 100,
                // and must not stop it from running. So boxes with no real overlap in y are passed
                // over.
                if (!solid[i] || !intersects(t, o) || t.minY >= o.maxY || t.maxY <= o.minY) continue;
                // The move is cut to the gap that is left: with the frog's front at 98, a wall at
                // 100 and dx = 5, dx becomes 2. Later boxes are tested against the shortened move.
                dx = dx > 0.f ? std::min(dx, o.minX - at.maxX) : std::max(dx, o.maxX - at.minX);
                velocity.x = 0.f;
            }
            at = {at.minX + dx, at.minY, at.maxX + dx, at.maxY};
            // The y pass starts from the box already moved in x, and a box met only along its side
            // gives no support. On the ground dy = max(-0.13, 100 - 100) = 0.
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Flat& o = boxes[i];
                const Flat t{at.minX, at.minY + dy, at.maxX, at.maxY + dy};
                if (!solid[i] || !intersects(t, o) || t.minX >= o.maxX || t.maxX <= o.minX) continue;
                dy = dy > 0.f ? std::min(dy, o.minY - at.maxY) : std::max(dy, o.maxY - at.minY);
                velocity.y = 0.f;
            }
            at = {at.minX, at.minY + dy, at.maxX, at.maxY + dy};
            // Done before the magnet and sweeper boxes are built, so they follow the frog within
            // the same step.
            frog += {dx, dy};
            contacts(movers[0], at);
            contacts(movers[1], flat(kMagnetBox, frog));   // triggers: tested where they were
            contacts(movers[2], flat(kSweeperBox, frog));
            if (frog.x > course.length - kWrapMargin) frog.x = 300.f;
        }
    }
    benchmark::DoNotOptimize(reports);
    report(state, steps);
}

// ---- Box2D ----

#if DORVANEL_BENCH_BOX2D
constexpr float kMeter = 100.f;   // px per metre

class Counter : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++reports; }
    void EndContact(b2Contact*) override { ++reports; }
    std::int64_t reports = 0;
};

b2PolygonShape boxShape(const pond::Rect& rect) {
    b2PolygonShape shape;
    const b2Vec2 centre{(rect.origin.x + rect.size.width * 0.5f) / kMeter,
                        (rect.origin.y + rect.size.height * 0.5f) / kMeter};
    shape.SetAsBox(rect.size.width * 0.5f / kMeter, rect.size.height * 0.5f / kMeter, centre, 0.f);
    return shape;
}

void BM_Box2D(benchmark::State& state) {
    const Course course = makeCourse(int(state.range(0)));
    const std::int64_t steps = stepsFor(int(state.range(0)));
    b2World world({0.f, kGravity / kMeter});
    Counter counter;
    world.SetContactListener(&counter);
    b2BodyDef ground;
    // A body definition is static by default and stands at the origin, so the world rects of the
    // course serve unchanged as fixtures of this one body.
    b2Body* statics = world.CreateBody(&ground);
    for (const CourseBox& box : course.boxes) {
        const b2PolygonShape shape = boxShape(box.rect);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = box.trigger;
        fixture.friction = 0.f;
        statics->CreateFixture(&fixture);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The sweeper fixture lies far behind the frog and has mass like the others, so the body would
    // tip over if it could turn.
    def.fixedRotation = true;
    def.position = {300.f / kMeter, 162.f / kMeter};
    b2Body* frog = world.CreateBody(&def);
    for (const auto& [rect, sensor] : {std::pair{kFrogBox, false}, {kMagnetBox, true}, {kSweeperBox, true}}) {
        const b2PolygonShape shape = boxShape(rect);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = sensor;
        fixture.density = 1.f;
        fixture.friction = 0.f;
        frog->CreateFixture(&fixture);
    }
    for (auto _ : state) {
        for (std::int64_t i = 0; i < steps; ++i) {
            frog->SetLinearVelocity({kRunSpeed / kMeter, frog->GetLinearVelocity().y});
            world.Step(kStep, 8, 3);
            if (frog->GetPosition().x * kMeter > course.length - kWrapMargin)
                frog->SetTransform({300.f / kMeter, frog->GetPosition().y}, 0.f);
        }
    }
    benchmark::DoNotOptimize(counter.reports);
    report(state, steps);
}
BENCHMARK(BM_Box2D)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Stepper)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepperPullingACoin)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::vector<bench::Ratio> ratios;
    // A benchmark with an Arg is named by function, slash and argument, as in BM_Stepper/100, so
    // these strings must match the Args registered above.
    for (const char* boxes : {"100", "1000", "10000"}) {
        const std::string at = std::string("/") + boxes;
        ratios.push_back({"stepper / flat loop, " + std::string(boxes) + " boxes",
                          "BM_Stepper" + at, "BM_FlatLoop" + at});
        ratios.push_back({"pulling a coin / plain stepper, " + std::string(boxes) + " boxes",
                          "BM_StepperPullingACoin" + at, "BM_Stepper" + at});
    }
    return bench::runWithRatios(argc, argv, ratios);
}
