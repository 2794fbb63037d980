/*
 * Exercises the collision stepper Physics with colliders on nodes that log their contact reports.
 * The first tests step small hand-made scenes and check positions, velocities, contact lists and
 * the order of reports, including callbacks that remove or add colliders during a step. A second
 * group moves a registered ledge between steps and lets a frog fall to see where the stepper
 * believes the ledge is. The last part runs two equally seeded courses, one under Physics and one
 * under PlainStepper, and demands the same reports, contacts and bit-identical boxes and
 * velocities after every frame.
 */
#include "game/Collider.h"
#include "game/IPhysicsObject.h"
#include "game/Physics.h"
#include "testing/SceneFixture.h"
#include "testing/CaseNames.h"

#include <pond/base/Create.h>
#include <pond/render/DrawNode.h>
#include <pond/scene/DrawList.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::Collider;
using pond::Rect;
using pond::Vec2;

std::string nameOf(const Collider* collider) {
    return collider->getOwner() ? collider->getOwner()->getName() : "(detached)";
}

// A node that logs its contact reports and may act on them.
class Probe : public pond::Node, public game::IPhysicsObject {
    friend pond::Creator;

public:
    static Probe* create(std::vector<std::string>* log) { return pond::create<Probe>(log); }
    void onCollisionEnter(Collider* other) override {
        // The line is logged before the callback runs, so reports set off by the callback come
        // after the one that caused them.
        log_->push_back(getName() + " enter " + nameOf(other));
        if (onEnter) onEnter(other);
    }
    void onCollisionLeave(Collider* other) override {
        log_->push_back(getName() + " leave " + nameOf(other));
        if (onLeave) onLeave(other);
    }
    std::function<void(Collider*)> onEnter;
    std::function<void(Collider*)> onLeave;

private:
    bool init(std::vector<std::string>* log) {
        log_ = log;
        return Node::init();
    }
    // Borrowed, not owned: the fixture or the World that holds the log has to outlive the node's
    // reports.
    std::vector<std::string>* log_ = nullptr;
};

class PhysicsTest : public testing::SceneFixture {
protected:
    // A box of `size` with its bottom-left corner at `at`, registered with the stepper.
    Collider* box(const std::string& name, Vec2 at, pond::Size size, bool dynamic = false,
                  bool trigger = false) {
        // The node goes into the scene and the collider into the stepper, and these keep them
        // alive. The pointer handed back is only borrowed, so a test that destroys the box must
        // not follow it afterwards.
        Probe* node = Probe::create(&log);
        node->setName(name);
        node->setPosition(at);
        scene()->addChild(node);
        Collider* collider = Collider::create({0.f, 0.f, size.width, size.height});
        collider->setDynamic(dynamic);
        collider->setTrigger(trigger);
        node->addComponent(collider);
        physics->addPhysicsObject(collider);
        return collider;
    }
    void TearDown() override {
        // The stepper goes before the scene, so colliders that die with their nodes find no
        // stepper to leave.
        physics.reset();
        SceneFixture::TearDown();
    }

    std::vector<std::string> log;
    std::unique_ptr<game::Physics> physics = std::make_unique<game::Physics>();
};

TEST_F(PhysicsTest, AFallingBoxLandsFlushAndStaysInContactWithoutANewReport) {
    box("platform", {0.f, 0.f}, {500.f, 100.f});
    Collider* frog = box("frog", {50.f, 103.f}, {40.f, 40.f}, true);
    frog->setAcceleration({0.f, -2000.f});
    frog->setVelocity({0.f, -300.f});
    // Acceleration is added before the move: -300 - 2000 / 60 is about -333.3, and a sixtieth of a
    // second of that gives the step.
    physics->update(1.f / 60.f);   // dy = -5.55 overshoots the 3 px gap
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMinY(), 100.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().y, 0.f);
    // The moving side is told first, then the box it met.
    EXPECT_EQ(log, (std::vector<std::string>{"frog enter platform", "platform enter frog"}));
    // Gravity presses the frog down on each step and the step is cut to nothing each time.
    // Touching edges count as contact, so the pair stays listed and nothing new is reported.
    for (int i = 0; i < 10; ++i) physics->update(1.f / 60.f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(frog->getContacts().size(), 1u);
}

TEST_F(PhysicsTest, SlidingOnTopIsFreeButAWallStopsAndZeroesVx) {
    // The ground's top and the frog's bottom share y = 100. Touching along that edge must not
    // count as an obstacle to sideways motion, or the frog could never run.
    box("ground", {0.f, 0.f}, {1000.f, 100.f});
    box("wall", {200.f, 100.f}, {50.f, 100.f});
    Collider* frog = box("frog", {100.f, 100.f}, {40.f, 40.f}, true);
    frog->setVelocity({600.f, 0.f});
    physics->update(0.1f);   // 60 px: free along the ground top, stopped at 200 by the wall
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMaxX(), 200.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().x, 0.f);

    frog->setVelocity({0.f, 0.f});
    // The frog's right edge is at 195 and the step is 50 * 0.1 = 5, so it ends exactly on the
    // wall's edge at 200. Reaching the edge is enough to zero the velocity.
    frog->setPosition({155.f, 100.f});   // 5 px short of the wall: the step fits, vx still stops
    frog->setVelocity({50.f, 0.f});
    physics->update(0.1f);
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMaxX(), 200.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().x, 0.f);
}

TEST_F(PhysicsTest, ATriggerPassesThroughAndReportsBothWays) {
    box("wall", {100.f, 0.f}, {20.f, 100.f});
    Collider* magnet = box("magnet", {60.f, 10.f}, {30.f, 30.f}, true, true);
    magnet->setVelocity({200.f, 0.f});
    // Six steps of 20 px carry the magnet from 60 to 180, right across the wall that spans 100 to
    // 120; any blocking would show in the final position.
    for (int i = 0; i < 6; ++i) physics->update(0.1f);
    EXPECT_FLOAT_EQ(magnet->getBoundingBox().getMinX(), 180.f);
    EXPECT_EQ(log, (std::vector<std::string>{"magnet enter wall", "wall enter magnet",
                                             "magnet leave wall", "wall leave magnet"}));
}

TEST_F(PhysicsTest, MotionAtOrBelowEpsilonIsNoMotion) {
    box("wall", {40.f, 0.f}, {10.f, 10.f});
    Collider* frog = box("frog", {0.f, 0.f}, {40.f, 10.f}, true);   // touching the wall
    // Over one second this speed gives a step exactly equal to the limit, which still counts as no
    // motion. The obstacle check is then skipped, so the velocity survives although the wall is
    // touched.
    frog->setVelocity({1.1920929e-7f, 0.f});
    const float x = frog->getRect().origin.x;
    physics->update(1.f);
    EXPECT_EQ(frog->getRect().origin.x, x) << "so small a step moves nothing";
    EXPECT_FLOAT_EQ(frog->getVelocity().x, 1.1920929e-7f);   // not treated as blocked
}

TEST_F(PhysicsTest, OffsetBoxesNeverGoNegative) {
    pond::Node* node = addNode();
    node->setContentSize({100.f, 50.f});
    node->setAnchorPoint({0.5f, 0.f});
    // The node spans -50 to 50 across its anchor and 0 to 50 upwards. The insets are left, right,
    // top and bottom: x is -50 + 10, width 100 - 10 - 20, y 15 and height 50 - 5 - 15.
    Collider* inset = Collider::createWithOffset(node, 10.f, 20.f, 5.f, 15.f);
    EXPECT_TRUE(testing::Near(inset->getRect(), {-40.f, 15.f, 70.f, 30.f}));
    // Insets of 160 on a width of 100 and of 80 on a height of 50 would leave negative sizes, so
    // both are held at 0.
    Collider* tooMuch = Collider::createWithOffset(node, 80.f, 80.f, 40.f, 40.f);
    EXPECT_FLOAT_EQ(tooMuch->getRect().size.width, 0.f);
    EXPECT_FLOAT_EQ(tooMuch->getRect().size.height, 0.f);
    // The corrections are taken off the present rectangle in the same order: x -40 + 1, width 70 -
    // 1 - 2, y 15 + 4, height 30 - 3 - 4.
    game::CorrectRect(inset, 1.f, 2.f, 3.f, 4.f);
    EXPECT_TRUE(testing::Near(inset->getRect(), {-39.f, 19.f, 67.f, 23.f}));
}

TEST_F(PhysicsTest, RemovingATouchingColliderGivesTheOtherSideOneLeave) {
    Collider* ground = box("ground", {0.f, 0.f}, {100.f, 100.f});
    Collider* frog = box("frog", {10.f, 100.f}, {20.f, 20.f}, true);
    frog->setAcceleration({0.f, -100.f});
    physics->update(0.1f);
    // Drops the enter reports of the landing, so that what follows in the log comes from the
    // removal alone.
    log.clear();
    ground->getOwner()->removeFromParent();
    EXPECT_TRUE(log.empty());                   // the node lives until the end of the frame
    pond::AutoreleasePool::current().drain();   // it dies, and its collider leaves the stepper
    // The dying node itself can no longer listen; the frog hears it once.
    EXPECT_EQ(log, (std::vector<std::string>{"frog leave ground"}));
    EXPECT_TRUE(frog->getContacts().empty());
    // One more step must not report the end of the same contact again.
    physics->update(0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PhysicsTest, ACallbackMayRemoveTheOtherColliderInTheMiddleOfAnEnterReport) {
    Collider* coin = box("coin", {10.f, 0.f}, {10.f, 10.f}, false, true);
    // Registered after the coin, so the sweeper comes to it once the callback has already taken
    // the coin away.
    box("later", {0.f, 0.f}, {100.f, 5.f});
    Collider* sweeper = box("sweeper", {0.f, 0.f}, {50.f, 50.f}, true, true);
    static_cast<Probe*>(sweeper->getOwner())->onEnter = [&](Collider* other) {
        if (other != coin) return;
        other->setEnabled(false);   // what the sweeper does with what it touches
        other->getOwner()->removeFromParent();
    };
    physics->update(0.01f);
    pond::AutoreleasePool::current().drain();   // the coin dies and leaves the stepper
    EXPECT_EQ(physics->getObjects().size(), 2u);
    // The coin may already be destroyed here, so its pointer is only compared and not followed.
    for (const Collider* contact : sweeper->getContacts()) EXPECT_NE(contact, coin);
    EXPECT_EQ(sweeper->getContacts().size(), 1u);   // "later" still reported after the removal
    // A further step would run into any reference to the dead coin that was left behind.
    physics->update(0.01f);
}

TEST_F(PhysicsTest, ACallbackChangingTheRegistrationsLeavesTheWalkAsItBegan) {
    Collider* coin = box("coin", {10.f, 0.f}, {10.f, 10.f}, false, true);
    box("later", {0.f, 0.f}, {100.f, 5.f});
    Collider* sweeper = box("sweeper", {0.f, 0.f}, {50.f, 50.f}, true, true);
    static_cast<Probe*>(sweeper->getOwner())->onEnter = [&](Collider* other) {
        if (other != coin) return;
        // Unlike removing the node, this unregisters the collider before the callback returns. The
        // coin's own report about the sweeper therefore does not appear in the log.
        coin->getOwner()->removeComponent(coin);   // out of the stepper at once
        box("newcomer", {0.f, 0.f}, {20.f, 20.f});
    };
    physics->update(0.01f);
    // "later" is still tested; the newcomer was not there when the walk began.
    EXPECT_EQ(log, (std::vector<std::string>{"sweeper enter coin", "sweeper enter later",
                                             "later enter sweeper"}));
    log.clear();
    physics->update(0.01f);
    // "later" is still touched but was reported in the first step, so only the newcomer is new.
    EXPECT_EQ(log, (std::vector<std::string>{"sweeper enter newcomer", "newcomer enter sweeper"}));
}

TEST_F(PhysicsTest, AContactHeldOnOneSideOnlyStillEnds) {
    Collider* ground = box("ground", {0.f, 0.f}, {100.f, 100.f});
    Collider* frog = box("frog", {500.f, 500.f}, {10.f, 10.f}, true);
    // Each collider keeps its own list of contacts. The stepper offers the end of contact to both
    // sides, and only the side that lists the other reports it.
    ground->enterCollision(frog);   // told by hand: the frog does not list the ground
    log.clear();
    physics->update(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"ground leave frog"}));
}

TEST_F(PhysicsTest, AColliderRemovedAfterTheStepperIsGoneDoesNotReachIt) {
    Collider* ground = box("ground", {0.f, 0.f}, {100.f, 100.f});
    physics.reset();
    ground->getOwner()->removeComponent(ground);   // would touch the destroyed stepper
    // A stepper that is destroyed has to clear this link in its colliders, which is what lets the
    // removal above pass it by.
    EXPECT_EQ(ground->getPhysics(), nullptr);
}

TEST_F(PhysicsTest, DebugDrawOutlinesEveryBoxInTheColourOfItsKind) {
    box("disabled", {0.f, 0.f}, {10.f, 10.f})->setEnabled(false);
    box("static", {20.f, 0.f}, {10.f, 10.f});
    // This box is dynamic as well, yet it is expected in the trigger's colour: being a trigger
    // decides before being dynamic.
    box("trigger", {40.f, 0.f}, {10.f, 10.f}, true, true);
    box("frog", {60.f, 0.f}, {10.f, 20.f}, true);
    pond::DrawNode* draw = pond::DrawNode::create();
    scene()->addChild(draw);
    draw->drawLine({0.f, 0.f}, {1.f, 1.f}, {});   // cleared first
    physics->DebugDraw(draw);
    EXPECT_FLOAT_EQ(draw->getGlobalZOrder(), 10000.f);
    pond::DrawList list;
    draw->visit(list, {});
    // Four boxes of four edges each. The line drawn beforehand would make it 17 if the node were
    // not cleared.
    ASSERT_EQ(list.commands().size(), 16u);
    const pond::Color4B colors[] = {{128, 128, 128, 255}, {255, 0, 255, 255}, {0, 0, 255, 255},
                                    {0, 255, 0, 255}};
    // Boxes are drawn in the order of registration, four commands each, so i / 4 picks the box.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(list.commands()[i].color, colors[i / 4]) << i;
    // The frog's box, corner to corner around it.
    const Vec2 frogCorners[] = {{60.f, 0.f}, {70.f, 0.f}, {70.f, 20.f}, {60.f, 20.f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(testing::Near(list.commands()[12 + i].from, frogCorners[i]));
        // The remainder leads the fourth edge back to the first corner and closes the outline.
        EXPECT_TRUE(testing::Near(list.commands()[12 + i].to, frogCorners[(i + 1) % 4]));
    }
}

// ---- a kept box that moves between two steps ----

// A ledge in a container, kept by the stepper, is moved (or lost) between two steps; a frog
// falling at x 900 then lands on the ledge's top if it is there, else on the ground.
struct LedgeMove {
    std::string name;
    // The container comes as a reference to the test's own RefPtr, so a case can reset it and let
    // the container die while the test goes on.
    std::function<void(game::Physics&, pond::Node* scene, pond::RefPtr<pond::Node>& container,
                       Collider* ledge)>
        apply;
    // The top of whatever the frog meets first: 320 on the ledge, which stands at 300 and is 20
    // high, or 100 on the ground.
    float landsAt;
};

void PrintTo(const LedgeMove& move, std::ostream* os) {
    *os << move.name;
}

class LedgeMoveTest : public PhysicsTest, public ::testing::WithParamInterface<LedgeMove> {};

TEST_P(LedgeMoveTest, TheFrogLandsWhereTheLedgeIsNow) {
    box("ground", {0.f, 0.f}, {2000.f, 100.f});
    pond::RefPtr<pond::Node> container = pond::Node::create();
    container->setPosition({500.f, 0.f});
    scene()->addChild(container.get());
    // These RefPtrs keep the ledge and its node alive when a case removes them from their parent
    // or drops the container.
    const pond::RefPtr<pond::Node> ledgeNode = Probe::create(&log);
    ledgeNode->setName("ledge");
    ledgeNode->setPosition({-400.f, 300.f}); // at x 100 in the world
    container->addChild(ledgeNode.get());
    const pond::RefPtr<Collider> ledge = Collider::create({0.f, 0.f, 100.f, 20.f});
    ledge->setDynamic(false);
    ledgeNode->addComponent(ledge.get());
    physics->addPhysicsObject(ledge.get());
    // The frog spans x 930 to 970, so it meets a ledge at 900 to 1000 and misses one at 100, 500
    // or 1200.
    Collider* frog = box("frog", {930.f, 600.f}, {40.f, 40.f}, true);
    frog->setAcceleration({0.f, -2000.f});
    physics->update(1.f / 60.f); // every box is kept now
    GetParam().apply(*physics, scene(), container, ledge.get());
    // Nodes released by the case die here, before the next step, so the stepper has to cope with a
    // container that is really gone.
    pond::AutoreleasePool::current().drain();
    // Two seconds are ample: falling the 500 px to the ground at 2000 px/s² takes about 0.7 s.
    for (int i = 0; i < 120; ++i)
        physics->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMinY(), GetParam().landsAt);
}

// Collider::setPosition takes a place in the world, whatever the container's offset, while the
// node's own setPosition is relative to its parent.
const auto placeAt = [](Collider* ledge, float x) { ledge->setPosition({x, 300.f}); };

INSTANTIATE_TEST_SUITE_P(
    Moves, LedgeMoveTest,
    ::testing::Values(
        LedgeMove{"moved three times",
                  [](auto&, auto*, auto&, Collider* ledge) {
                      placeAt(ledge, 500.f);
                      placeAt(ledge, 1200.f);
                      placeAt(ledge, 900.f);
                  },
                  320.f},
        LedgeMove{"moved under the frog and away again",
                  [](auto&, auto*, auto&, Collider* ledge) {
                      // The ledge passes through the frog's column without a step in between, so
                      // it must not be remembered there.
                      placeAt(ledge, 900.f);
                      placeAt(ledge, 100.f);
                  },
                  100.f},
        LedgeMove{"moved, then taken out of the stepper",
                  [](game::Physics& physics, auto*, auto&, Collider* ledge) {
                      placeAt(ledge, 900.f);
                      // The move is still unseen by the stepper when the ledge leaves it; the
                      // ledge must not come back at its new place.
                      physics.removePhysicsObject(ledge);
                  },
                  100.f},
        LedgeMove{"moved while out of the stepper, then back",
                  [](game::Physics& physics, auto*, auto&, Collider* ledge) {
                      placeAt(ledge, 500.f);
                      physics.removePhysicsObject(ledge);
                      placeAt(ledge, 900.f);
                      physics.addPhysicsObject(ledge);
                  },
                  320.f},
        LedgeMove{"carried by its container",
                  [](auto&, auto*, auto& container, Collider*) {
                      // The ledge itself is not touched: only its parent moves, and 1300 - 400
                      // puts it at 900 in the world.
                      container->setPosition({1300.f, 0.f});
                  },
                  320.f},
        LedgeMove{"taken from its container, which then goes",
                  [](auto&, pond::Node* scene, auto& container, Collider* ledge) {
                      pond::Node* node = ledge->getOwner();
                      node->removeFromParent(false);
                      scene->addChild(node);
                      // After this move the ledge hangs on the scene, so the death of its former
                      // container must neither shift it nor take it along.
                      placeAt(ledge, 900.f);
                      container->removeFromParent();
                      container.reset();
                  },
                  320.f},
        LedgeMove{"left behind by its container, which goes",
                  [](auto&, auto*, auto& container, Collider* ledge) {
                      ledge->getOwner()->setPosition({900.f, 300.f}); // at 1400 in the world
                      container->removeFromParent();
                      container.reset(); // the ledge, kept alive, now stands at 900
                  },
                  320.f}),
    casenames::ByMember(&LedgeMove::name));

// ---- boxes kept between frames change nothing ----

constexpr float kEpsilon = 1.1920929e-7f;

Rect shifted(const Rect& box, float dx, float dy) {
    return {box.origin.x + dx, box.origin.y + dy, box.size.width, box.size.height};
}

// The stepper as first written, on colliders registered with a stepper that is never updated
// itself: every test scans every registered box and computes its world box on the spot.
class PlainStepper {
public:
    explicit PlainStepper(game::Physics& registry) : registry_(registry) {}

    void update(float dt) {
        // The movers are collected first and held by RefPtr, because the reports sent while
        // stepping can unregister or release colliders.
        std::vector<pond::RefPtr<Collider>> movers;
        for (const auto& c : registry_.getObjects())
            if (c->isEnabled() && c->isDynamic()) movers.push_back(c);
        // Registration and enabled state are asked again at each mover's turn, since an earlier
        // mover's reports may have changed them. The dynamic flag is not asked again, so a box
        // made static in the meantime still takes this step.
        for (const auto& c : movers)
            if (c->getPhysics() == &registry_ && c->isEnabled()) step(c.get(), dt);
    }

private:
    void step(Collider* collider, float dt) {
        const pond::RefPtr<Collider> keep(collider);
        Vec2 velocity = collider->getVelocity() + collider->getAcceleration() * dt;
        float dx = velocity.x * dt;
        float dy = velocity.y * dt;
        Rect box = collider->getBoundingBox();
        if (!collider->isTrigger()) {
            // The horizontal step is settled first and the vertical one starts from the box
            // already shifted by it. Each call may also zero its part of the velocity.
            dx = block(collider, box, dx, true, velocity.x);
            box = shifted(box, dx, 0.f);
            dy = block(collider, box, dy, false, velocity.y);
        }
        // Position and velocity are written before the contacts are reported, because a callback
        // may read them, change them or run a whole step of its own.
        collider->move({dx, dy});
        collider->setVelocity(velocity);
        // A solid box looks for contacts where it has arrived, a trigger with the box it had
        // before the move. Both steppers have to agree on this.
        if (!collider->isTrigger()) box = shifted(box, 0.f, dy);
        contacts(collider, box);
    }

    float block(const Collider* mover, const Rect& box, float d, bool horizontal, float& v) const {
        // Leaves before the velocity is touched, so a tiny speed is not mistaken for being
        // blocked.
        if (std::fabs(d) <= kEpsilon) return 0.f;
        // The obstacles are tested against the full intended step, even after a nearer one has
        // shortened d.
        const Rect t = horizontal ? shifted(box, d, 0.f) : shifted(box, 0.f, d);
        for (const auto& other : registry_.getObjects()) {
            if (other.get() == mover || !other->isEnabled() || other->isTrigger()) continue;
            const Rect o = other->getBoundingBox();
            if (!t.intersectsRect(o)) continue;
            if (horizontal) {
                // intersectsRect also accepts boxes that merely touch. A box sharing only an edge
                // along the other axis, such as the floor under a runner, is let through here.
                if (t.getMinY() >= o.getMaxY() || t.getMaxY() <= o.getMinY()) continue;
                // Takes the smaller step: with the mover's right edge at 195, an obstacle at 200
                // and d = 8, d becomes 5. If the boxes already overlap, the gap is negative and
                // pushes the mover back. As d can thus change sign within the loop, the order of
                // the registered boxes affects the result.
                d = d > 0.f ? std::min(d, o.getMinX() - box.getMaxX())
                            : std::max(d, o.getMaxX() - box.getMinX());
            } else {
                if (t.getMinX() >= o.getMaxX() || t.getMaxX() <= o.getMinX()) continue;
                d = d > 0.f ? std::min(d, o.getMinY() - box.getMaxY())
                            : std::max(d, o.getMaxY() - box.getMinY());
            }
            v = 0.f;
        }
        return d;
    }

    void contacts(Collider* collider, const Rect& box) {
        // The walk goes over a copy, because a report may add or remove colliders. Newcomers wait
        // for the next step, and the RefPtrs keep removed ones valid until the walk is over.
        const std::vector<pond::RefPtr<Collider>> snapshot = registry_.getObjects();
        // Still being registered here is asked anew around each report, since any callback may
        // have taken either side out.
        const auto here = [&](const Collider* c) { return c->getPhysics() == &registry_; };
        for (const auto& entry : snapshot) {
            Collider* other = entry.get();
            if (!here(collider)) break;
            if (other == collider || !other->isEnabled() || !here(other)) continue;
            // The mover's box stays as it was when the walk began, even if a callback moves it;
            // the other box is computed at its turn.
            if (box.intersectsRect(other->getBoundingBox())) {
                collider->enterCollision(other);
                // If the first report removed either side, the second is dropped, so nobody starts
                // a contact with a collider that is gone.
                if (here(other) && here(collider)) other->enterCollision(collider);
            } else {
                collider->leaveCollision(other);
                // An ending is passed on even if the mover has just been removed, so that the
                // other side does not keep it in its list.
                if (here(other)) other->leaveCollision(collider);
            }
        }
    }

    game::Physics& registry_;
};

// Something done to a box of the course, between frames or from a contact callback.
struct Change {
    enum Kind { Move, Place, MoveContainer, TurnContainer, Reparent, Reshape, Enable, Trigger,
                // kKinds stays last: it is the number of kinds and sets the range randomChange
                // draws from.
                Dynamic, Detach, Attach, Kick, kKinds };
    int kind;
    // Any number will do for box and for where; World::apply brings them into range by remainder.
    int box;
    int where;
    float x, y;
};

Change randomChange(std::mt19937& rng) {
    std::uniform_real_distribution<float> coordinate(-50.f, 650.f);
    const int kind = std::uniform_int_distribution<int>(0, Change::kKinds - 1)(rng);
    // Braces evaluate their entries from left to right, so the draws from rng come in a fixed
    // order.
    return {kind, int(rng() % 64), int(rng() % 8), coordinate(rng), coordinate(rng)};
}

// A small course, the same for the same seed: boxes on a root and in three containers (moved,
// scaled, turned), some triggers and some disabled, a frog falling and running with a magnet,
// a sweeper and a box riding on it. Contact callbacks now and then change the course too.
class World {
public:
    static constexpr int kBoxes = 40;
    static constexpr int kContainers = 3;

    World(pond::Node* parent, unsigned seed) : rng_(seed) {
        root_ = pond::Node::create();
        parent->addChild(root_);
        for (int i = 0; i < kContainers; ++i) {
            containers_.emplace_back(pond::Node::create());
            root_->addChild(containers_.back().get());
        }
        // The frog is not put into boxes, so neither apply() nor a report takes it out of the
        // course and the raw pointer stays usable.
        frog = add("frog", root_, {100.f, 400.f}, {-20.f, 0.f, 40.f, 60.f}, true, false);
        frog->setAcceleration({0.f, -2000.f});
        pond::Node* frogNode = frog->getOwner();
        boxes.emplace_back(add("magnet", frogNode, {0.f, 20.f}, {-80.f, -80.f, 160.f, 160.f}, true,
                                true));
        boxes.emplace_back(add("sweeper", frogNode, {-300.f, 0.f}, {-200.f, 0.f, 200.f, 300.f},
                                true, true));
        add("floor", root_, {-100.f, -150.f}, {0.f, 0.f, 900.f, 50.f}, false, false);
        add("left wall", root_, {-150.f, -150.f}, {0.f, 0.f, 50.f, 900.f}, false, false);
        add("right wall", root_, {800.f, -150.f}, {0.f, 0.f, 50.f, 900.f}, false, false);
        std::uniform_real_distribution<float> at(0.f, 600.f), size(5.f, 200.f);
        for (int i = 0; i < kBoxes; ++i) {
            // Box 0 rides on the frog, every third box after it goes into a random container, and
            // the rest stand on the root.
            pond::Node* parentNode = i == 0       ? frogNode
                                     : i % 3 == 0 ? containers_[rng_() % kContainers].get()
                                                  : root_;
            // About one box in four is a trigger, and about one in eight starts disabled.
            Collider* c = add("b" + std::to_string(i), parentNode, {at(rng_), at(rng_) - 100.f},
                              {0.f, 0.f, size(rng_), size(rng_) * 0.3f}, false, rng_() % 4 == 0);
            c->setEnabled(rng_() % 8 != 0);
            boxes.emplace_back(c);
        }
    }
    ~World() {
        // The callbacks are cut first, because taking the course apart can still send leave
        // reports, and those would change a World that is half gone.
        for (const auto& node : nodes_) node->onEnter = node->onLeave = nullptr;
        stepAgain = nullptr;
        physics.reset();
        root_->removeFromParent();
    }

    void apply(const Change& change) {
        // There are 42 boxes, the magnet and the sweeper included, so a draw of 0 to 63 wraps
        // around. The floor and the walls are not among them and stay put.
        Collider* c = boxes[std::size_t(change.box) % boxes.size()].get();
        // Looked up in the map because a detached collider no longer knows its owner.
        pond::Node* node = owners.at(c);
        pond::Node* container = containers_[std::size_t(change.where) % kContainers].get();
        switch (change.kind) {
        // Move places the node relative to its parent, Place puts the collider at a point in the
        // world; the two differ inside a moved, scaled or turned container.
        case Change::Move: node->setPosition({change.x, change.y}); break;
        case Change::Place: c->setPosition({change.x, change.y}); break;
        case Change::MoveContainer:
            container->setPosition({change.x * 0.1f, change.y * 0.1f});
            break;
        case Change::TurnContainer:
            container->setScale(change.where % 2 ? 1.f : 1.5f);
            container->setRotation(change.where % 4 == 1 ? 90.f : 0.f);
            break;
        case Change::Reparent: {
            // Draws 0 to 2 pick a container, 3 to 5 the root, 6 and 7 the frog's node. A box is
            // never a target, so no node can end up below itself.
            pond::Node* to = change.where < kContainers ? container
                             : change.where < 6         ? root_
                                                        : frog->getOwner();
            node->removeFromParent(false);
            to->addChild(node);
            break;
        }
        case Change::Reshape:
            // Now and then a box turned inside out, or one with no size at all.
            c->setRect({-change.x * 0.1f, 0.f,
                        change.where == 7   ? -10.f
                        : change.where == 6 ? std::nanf("")
                                            : change.x * 0.3f,
                        change.y * 0.1f});
            break;
        case Change::Enable: c->setEnabled(!c->isEnabled()); break;
        case Change::Trigger: c->setTrigger(!c->isTrigger()); break;
        // Only one draw in eight takes effect, which keeps changes between moving and fixed boxes
        // rare.
        case Change::Dynamic: if (change.where == 0) c->setDynamic(!c->isDynamic()); break;
        case Change::Detach: node->removeComponent(c); break;
        case Change::Attach:
            // The box may be attached already, in which case only the registration is repeated;
            // the stepper has to accept a collider it already holds.
            if (c->getOwner() == nullptr) node->addComponent(c);
            physics->addPhysicsObject(c);
            break;
        case Change::Kick: {   // run the other way, jump from the ground, or start again
            // Landing sets the vertical velocity to exactly 0, so an exact comparison works as a
            // test for standing.
            const bool standing = frog->getVelocity().y == 0.f;
            const bool jump = standing && change.where % 2;
            frog->setVelocity({change.x - 300.f, jump ? 1400.f : frog->getVelocity().y});
            // The bounds run from -400 to 1200 across and from -400 to 1000 up; a frog that has
            // left them starts again at its first place, at rest.
            if (!Rect{-400.f, -400.f, 1600.f, 1400.f}.containsPoint(frog->getPosition())) {
                frog->setPosition({100.f, 400.f});
                frog->setVelocity({});
            }
            break;
        }
        }
    }

    std::unique_ptr<game::Physics> physics = std::make_unique<game::Physics>();
    std::vector<std::string> log;
    Collider* frog = nullptr;
    std::vector<pond::RefPtr<Collider>> boxes;
    std::map<const Collider*, pond::Node*> owners;
    // Set by the test to the stepper that drives this world, so that a step from inside a report
    // goes through the same stepper as the frame around it.
    std::function<void(float)> stepAgain;   // the world's own stepper

private:
    Collider* add(const std::string& name, pond::Node* parent, Vec2 at, const Rect& rect,
                  bool dynamic, bool trigger) {
        Probe* node = Probe::create(&log);
        nodes_.emplace_back(node);
        node->setName(name);
        node->setPosition(at);
        parent->addChild(node);
        Collider* collider = Collider::create(rect);
        collider->setDynamic(dynamic);
        collider->setTrigger(trigger);
        node->addComponent(collider);
        physics->addPhysicsObject(collider);
        owners[collider] = node;
        // A third of the reports change the course in the middle of the stepper's walk: take
        // the other box out of the stepper, put a box back, change anything, or step again.
        const auto react = [this](Collider* other) {
            // Each world draws from its own generator. Equal seeds and equal reports give equal
            // reactions, so a single differing report soon sends the two courses apart.
            const unsigned roll = rng_() % 12;
            // The frog, the floor and the walls are reported too but must not be removed, so only
            // members of boxes qualify.
            const bool isBox = std::find(boxes.begin(), boxes.end(), other) != boxes.end();
            if (roll == 0 && isBox) owners[other]->removeComponent(other);
            if (roll == 1) apply({Change::Attach, int(rng_() % 64), 0, 0.f, 0.f});
            if (roll == 2) apply(randomChange(rng_));
            // A nested step sends reports that may step again; the counter stops this at two
            // levels.
            if (roll == 3 && nested_ < 2 && stepAgain) {   // a whole frame from inside a report
                ++nested_;
                stepAgain(1.f / 120.f);
                --nested_;
            }
        };
        node->onEnter = node->onLeave = react;
        return collider;
    }

    std::mt19937 rng_;
    int nested_ = 0;
    pond::Node* root_ = nullptr;
    std::vector<pond::RefPtr<pond::Node>> containers_;
    // Holds the nodes while they are between parents, and lets the destructor reach the callbacks
    // of all of them.
    std::vector<pond::RefPtr<Probe>> nodes_;
};

std::vector<std::string> contactNames(const Collider* collider) {
    std::vector<std::string> names;
    // The names keep the order of the contact list, so two lists with the same members in another
    // order count as different.
    for (const Collider* other : collider->getContacts()) names.push_back(nameOf(other));
    return names;
}

::testing::AssertionResult sameState(const World& kept, const World& plain) {
    if (kept.log != plain.log) {
        // Finds the first report that differs; if one log is only longer, its next entry is shown
        // against a dash.
        std::size_t i = 0;
        while (i < kept.log.size() && i < plain.log.size() && kept.log[i] == plain.log[i]) ++i;
        return ::testing::AssertionFailure()
               << "reports differ from #" << i << ": " << (i < kept.log.size() ? kept.log[i] : "-")
               << " / " << (i < plain.log.size() ? plain.log[i] : "-");
    }
    // Index 0 is the frog and i - 1 the place in boxes, so a failure for collider 1 means the
    // magnet.
    for (std::size_t i = 0; i < kept.boxes.size() + 1; ++i) {
        const Collider* a = i == 0 ? kept.frog : kept.boxes[i - 1].get();
        const Collider* b = i == 0 ? plain.frog : plain.boxes[i - 1].get();
        const Rect ra = a->getBoundingBox(), rb = b->getBoundingBox();
        const float fa[] = {ra.origin.x,   ra.origin.y,        ra.size.width,
                            ra.size.height, a->getVelocity().x, a->getVelocity().y};
        const float fb[] = {rb.origin.x,   rb.origin.y,        rb.size.width,
                            rb.size.height, b->getVelocity().x, b->getVelocity().y};
        // Compares bits rather than values, since a reshaped box can have a NaN width, and NaN
        // never equals itself.
        if (std::memcmp(fa, fb, sizeof fa) != 0 || contactNames(a) != contactNames(b) ||
            (a->getPhysics() == nullptr) != (b->getPhysics() == nullptr))
            return ::testing::AssertionFailure() << "collider " << i << " differs";
        // Checks that each contact held in the kept world still belongs to its stepper, which
        // equality between the worlds alone would not prove.
        for (const Collider* other : a->getContacts())
            if (other->getPhysics() != kept.physics.get())
                return ::testing::AssertionFailure() << "collider " << i << " holds a removed one";
    }
    return ::testing::AssertionSuccess();
}

class KeptBoxesTest : public PhysicsTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(KeptBoxesTest, TheStepperDoesWhatAPlainScanOfEveryBoxDoes) {
    // Both courses hang in the same scene but register with separate steppers, so they never meet
    // each other.
    World kept(scene(), GetParam());
    World plain(scene(), GetParam());
    PlainStepper plainStepper(*plain.physics);
    kept.stepAgain = [&](float dt) { kept.physics->update(dt); };
    plain.stepAgain = [&](float dt) { plainStepper.update(dt); };
    // The changes between frames come from a generator outside both worlds: each one is drawn once
    // and applied to both.
    std::mt19937 rng(GetParam() * 7919u);
    for (int frame = 0; frame < 400; ++frame) {
        for (int n = int(rng() % 4); n > 0; --n) {
            const Change change = randomChange(rng);
            kept.apply(change);
            plain.apply(change);
        }
        // Every fiftieth frame lasts 0.1 s, six times the usual length, so fast boxes also make
        // long steps.
        const float dt = frame % 50 == 49 ? 0.1f : 1.f / 60.f;
        kept.physics->update(dt);
        plainStepper.update(dt);
        pond::AutoreleasePool::current().drain();
        // Stops at the first differing frame, because later ones would only carry the difference
        // on.
        ASSERT_TRUE(sameState(kept, plain)) << "frame " << frame;
    }
    // Guards against a course in which almost nothing touches, where agreement would prove little.
    EXPECT_GT(kept.log.size(), 50u);   // the course saw plenty of contacts
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeptBoxesTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
    [](const ::testing::TestParamInfo<unsigned>& info) {
        return "seed_" + std::to_string(info.param);
    });

} // namespace
