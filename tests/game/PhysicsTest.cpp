#include "game/Collider.h"
#include "game/IPhysicsObject.h"
#include "game/Physics.h"
#include "testing/SceneFixture.h"

#include <pond/base/Create.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::Collider;
using pond::Rect;
using pond::Vec2;

// A node that logs its contact reports and may act on them.
class Probe : public pond::Node, public game::IPhysicsObject {
    friend pond::Creator;

public:
    static Probe* create(std::vector<std::string>* log) { return pond::create<Probe>(log); }
    void onCollisionEnter(Collider* other) override {
        log_->push_back(getName() + " enter " + other->getOwner()->getName());
        if (onEnter) onEnter(other);
    }
    void onCollisionLeave(Collider* other) override {
        log_->push_back(getName() + " leave " + other->getOwner()->getName());
    }
    std::function<void(Collider*)> onEnter;

private:
    bool init(std::vector<std::string>* log) {
        log_ = log;
        return Node::init();
    }
    std::vector<std::string>* log_ = nullptr;
};

class PhysicsTest : public testing::SceneFixture {
protected:
    // A box of `size` with its bottom-left corner at `at`, registered with the stepper.
    Collider* box(const std::string& name, Vec2 at, pond::Size size, bool dynamic = false,
                  bool trigger = false) {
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
    physics->update(1.f / 60.f);   // dy = -5.55 overshoots the 3 px gap
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMinY(), 100.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().y, 0.f);
    EXPECT_EQ(log, (std::vector<std::string>{"frog enter platform", "platform enter frog"}));
    for (int i = 0; i < 10; ++i) physics->update(1.f / 60.f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(frog->getContacts().size(), 1u);
}

TEST_F(PhysicsTest, SlidingOnTopIsFreeButAWallStopsAndZeroesVx) {
    box("ground", {0.f, 0.f}, {1000.f, 100.f});
    box("wall", {200.f, 100.f}, {50.f, 100.f});
    Collider* frog = box("frog", {100.f, 100.f}, {40.f, 40.f}, true);
    frog->setVelocity({600.f, 0.f});
    physics->update(0.1f);   // 60 px: free along the ground top, stopped at 200 by the wall
    EXPECT_FLOAT_EQ(frog->getBoundingBox().getMaxX(), 200.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().x, 0.f);

    frog->setVelocity({0.f, 0.f});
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
    for (int i = 0; i < 6; ++i) physics->update(0.1f);
    EXPECT_FLOAT_EQ(magnet->getBoundingBox().getMinX(), 180.f);
    EXPECT_EQ(log, (std::vector<std::string>{"magnet enter wall", "wall enter magnet",
                                             "magnet leave wall", "wall leave magnet"}));
}

TEST_F(PhysicsTest, MotionAtOrBelowEpsilonIsNoMotion) {
    box("wall", {40.f, 0.f}, {10.f, 10.f});
    Collider* frog = box("frog", {0.f, 0.f}, {40.f, 10.f}, true);   // touching the wall
    frog->setVelocity({1.1920929e-7f, 0.f});
    physics->update(1.f);
    EXPECT_FLOAT_EQ(frog->getVelocity().x, 1.1920929e-7f);   // not treated as blocked
}

TEST_F(PhysicsTest, OffsetBoxesNeverGoNegative) {
    pond::Node* node = addNode();
    node->setContentSize({100.f, 50.f});
    node->setAnchorPoint({0.5f, 0.f});
    Collider* inset = Collider::createWithOffset(node, 10.f, 20.f, 5.f, 15.f);
    EXPECT_TRUE(testing::Near(inset->getRect(), {-40.f, 15.f, 70.f, 30.f}));
    Collider* tooMuch = Collider::createWithOffset(node, 80.f, 80.f, 40.f, 40.f);
    EXPECT_FLOAT_EQ(tooMuch->getRect().size.width, 0.f);
    EXPECT_FLOAT_EQ(tooMuch->getRect().size.height, 0.f);
    game::CorrectRect(inset, 1.f, 2.f, 3.f, 4.f);
    EXPECT_TRUE(testing::Near(inset->getRect(), {-39.f, 19.f, 67.f, 23.f}));
}

TEST_F(PhysicsTest, RemovingATouchingColliderGivesTheOtherSideOneLeave) {
    Collider* ground = box("ground", {0.f, 0.f}, {100.f, 100.f});
    Collider* frog = box("frog", {10.f, 100.f}, {20.f, 20.f}, true);
    frog->setAcceleration({0.f, -100.f});
    physics->update(0.1f);
    log.clear();
    ground->getOwner()->removeFromParent();
    EXPECT_TRUE(log.empty());                   // the node lives until the end of the frame
    pond::AutoreleasePool::current().drain();   // it dies, and its collider leaves the stepper
    // The dying node itself can no longer listen; the frog hears it once.
    EXPECT_EQ(log, (std::vector<std::string>{"frog leave ground"}));
    EXPECT_TRUE(frog->getContacts().empty());
    physics->update(0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PhysicsTest, ACallbackMayRemoveTheOtherColliderInTheMiddleOfAnEnterReport) {
    Collider* coin = box("coin", {10.f, 0.f}, {10.f, 10.f}, false, true);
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
    for (const Collider* contact : sweeper->getContacts()) EXPECT_NE(contact, coin);
    EXPECT_EQ(sweeper->getContacts().size(), 1u);   // "later" still reported after the removal
    physics->update(0.01f);
}

TEST_F(PhysicsTest, AColliderRemovedAfterTheStepperIsGoneDoesNotReachIt) {
    Collider* ground = box("ground", {0.f, 0.f}, {100.f, 100.f});
    physics.reset();
    ground->getOwner()->removeComponent(ground);   // would touch the destroyed stepper
    EXPECT_EQ(ground->getPhysics(), nullptr);
}

} // namespace
