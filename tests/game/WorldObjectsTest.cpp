/*
 * Runs a frog into pick-ups, a crate, a magnet's field and a sweeper, and checks what each touch
 * leaves behind: callback counts, sounds, sprite frames, effects and nodes added or removed. The
 * usual path is to lay ground, add a frog, place a sprite whose component reports its touches into
 * a counter local to the test, and then step the physics until that counter moves or a fixed
 * number of frames has passed. Some tests then put the frog back for a second pass, so that a
 * repeated touch shows up as a wrong count.
 */
#include "WorldFixture.h"

#include "game/Clocks.h"
#include "game/Crate.h"
#include "game/Frogbox.h"
#include "game/Frogbucks.h"
#include "game/Magnet.h"
#include "game/RemoveOnCollision.h"

#include <pond/particles/ParticleSystem.h>
#include <pond/render/Sprite.h>

#include <gtest/gtest.h>

namespace {

using game::Collider;
using game::Frog;

class WorldObjectsTest : public testing::WorldFixture {
protected:
    // Freed frogs leaping from a house: sprites of "frog_jumping.png" at depth 4 in the scene.
    int freedFrogs() const {
        int freed = 0;
        // Looks at the scene's direct children alone, so a freed frog hung beneath the house
        // sprite would not be counted.
        for (const pond::Node* child : scene()->getChildren())
            if (auto* sprite = dynamic_cast<const pond::Sprite*>(child))
                freed += shownFrame(sprite) == "frog_jumping.png" && child->getLocalZOrder() == 4;
        return freed;
    }

    // A pick-up or obstacle sprite covering `rect`, with its component.
    template <class T>
    T* place(const std::string& type, const pond::Rect& rect, bool trigger, int* calls) {
        pond::Sprite* sprite = pond::Sprite::create();
        // The callback keeps the raw pointer, so the counter has to outlive the steps in which the
        // component can still be touched.
        T* component = T::create([calls](T*) { ++*calls; });
        sprite->addComponent(component);
        box(type, rect, trigger, sprite);
        return component;
    }
    static int effectsOn(const pond::Node* node) {
        int count = 0;
        for (const pond::Node* child : node->getChildren())
            count += dynamic_cast<const pond::ParticleSystem*>(child) != nullptr;
        return count;
    }
    // A running frog on a long floor.
    Frog* runner(float x = 100.f) {
        box("ground", {-2000.f, 0.f, 8000.f, 100.f});
        Frog* frog = addFrog({x, 100.f});
        // The run has to begin from the ground, so the frog lands before it starts moving. The
        // floor spans x -2000 to 6000, far beyond the farthest run here, which ends just past 940.
        stepUntilLanded(frog);
        frog->startMovement();
        return frog;
    }
    // Measures the left edge of the frog's box, so the whole frog has passed x when this returns.
    // After 600 steps it gives up without failing, and the expectations that follow have to
    // notice.
    void runPast(const Frog* frog, float x) {
        for (int i = 0; i < 600 && frog->getCollider()->getBoundingBox().getMinX() <= x; ++i) step();
    }
    // Steps until `calls` changes (the frame of the touch), at most two seconds.
    void stepUntilCalled(const int& calls) {
        // `calls` is a reference that the callback changes during step(), so the old value must be
        // copied to have something to compare with.
        const int before = calls;
        for (int i = 0; i < 240 && calls == before; ++i) step();
    }
};

TEST_F(WorldObjectsTest, ACoinCountsOnceAndAReusedCoinCountsAgain) {
    Frog* frog = runner();
    int calls = 0;
    game::Frogbucks* coin = place<game::Frogbucks>("collectables", {300.f, 130.f, 40.f, 40.f}, true, &calls);
    pond::Node* sprite = coin->getOwner();
    stepUntilCalled(calls);
    EXPECT_EQ(calls, 1);
    // A collected coin turns transparent but stays in the scene, with its effect as a child.
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(effectsOn(sprite), 1);
    runPast(frog, 340.f);
    const auto eats = [&] {
        long n = 0;
        // Counts by prefix, so it does not matter which of the sounds starting with "eat" is
        // played.
        for (const std::string& id : sounds()) n += id.starts_with("eat");
        return n;
    };
    EXPECT_EQ(eats(), 1);
    frog->setPosition({200.f, frog->getPositionY()});   // put back before the coin
    runPast(frog, 340.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eats(), 1);
    // The run's coin pool lays the same sprite again further on.
    const pond::RefPtr<pond::Node> keep(sprite);
    // `keep` holds the sprite alive while it has no parent. Adding it to the scene again is what
    // makes the coin fresh: its opacity is back at 255 before a single step has run.
    sprite->removeFromParent();
    sprite->setPosition({900.f, 130.f});
    scene()->addChild(sprite);
    EXPECT_EQ(sprite->getOpacity(), 255);
    runPast(frog, 940.f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(eats(), 2);
}

TEST_F(WorldObjectsTest, AClockAndAFrogHouseCountOnce) {
    Frog* frog = runner();
    int clocks = 0;
    int houses = 0;
    game::Clocks* clock = place<game::Clocks>("collectables", {300.f, 130.f, 40.f, 40.f}, true, &clocks);
    game::Frogbox* house = place<game::Frogbox>("collectables", {600.f, 100.f, 120.f, 110.f}, true, &houses);
    auto* houseSprite = static_cast<pond::Sprite*>(house->getOwner());
    EXPECT_EQ(shownFrame(houseSprite), "frog_house_full.png");
    // The clock at x 300 lies before the house at 600, so the frog has passed both once this
    // returns.
    stepUntilCalled(houses);
    EXPECT_EQ(effectsOn(houseSprite), 2);
    // Has to be read in the frame of the touch, because the freed frog is gone from the scene by
    // the end of the test.
    EXPECT_EQ(freedFrogs(), 1);   // the freed frog leaps from the house's parent
    runPast(frog, 750.f);
    frog->setPosition({200.f, frog->getPositionY()});
    runPast(frog, 750.f);
    EXPECT_EQ(clocks, 1);
    EXPECT_FALSE(clock->getOwner()->isVisible());
    EXPECT_EQ(played("timepick"), 1);
    EXPECT_EQ(houses, 1);
    // Either of the two rescue sounds will do, but the sum of 1 demands that just one was played,
    // and only once.
    EXPECT_EQ(played("frog_save_2") + played("frog_save_4"), 1);
    EXPECT_EQ(shownFrame(houseSprite), "frog_house_empty.png");
    EXPECT_EQ(freedFrogs(), 0);   // it leapt off screen and removed itself
}

TEST_F(WorldObjectsTest, AHitCrateBreaksAndTheFrogPutBackAboveFallsThroughIt) {
    Frog* frog = runner();
    int hits = 0;
    game::Crate* crate = place<game::Crate>("obstacles", {400.f, 100.f, 90.f, 90.f}, false, &hits);
    auto* crateSprite = static_cast<pond::Sprite*>(crate->getOwner());
    EXPECT_EQ(shownFrame(crateSprite), "crate.png");
    for (int i = 0; i < 240 && hits == 0; ++i) step();
    ASSERT_EQ(hits, 1);
    frog->stopMovement(true);   // what the run does on a hit
    EXPECT_EQ(played("hit"), 1);
    EXPECT_EQ(runningAnimation(frog), frog->getAnimation("crateCollision"));
    // The crate begins as a solid obstacle and turns into a trigger when hit, which is why the
    // frog can fall through it below.
    EXPECT_TRUE(crate->getOwner()->getComponent<Collider>()->isTrigger());
    EXPECT_EQ(shownFrame(crateSprite), "crateBroken.png");
    EXPECT_EQ(effectsOn(crateSprite), 4);
    // x 445 is the middle of the crate, which spans 400 to 490. A crate that was still solid would
    // stop the feet at its top, 100 + 90 = 190, instead of at 100.
    frog->setPosition({445.f, frog->getPositionY() + 200.f});
    frog->setRespawning(true);
    ASSERT_TRUE(stepUntilLanded(frog));
    EXPECT_NEAR(feet(frog), 100.f, 1e-3f);   // through the crate onto the floor
    EXPECT_EQ(frog->getGrounds().front()->getType(), "ground");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(played("hit"), 1);
    EXPECT_EQ(played("respawn"), 1);
}

TEST_F(WorldObjectsTest, TheMagnetPullsACoinInAndLetsGoOnceItIsCollected) {
    box("ground", {-2000.f, 0.f, 8000.f, 100.f});
    Frog* frog = addFrog({100.f, 100.f});
    game::Magnet* magnet = game::Magnet::create();
    Collider* field = Collider::create({-50.f, -50.f, 100.f, 100.f});
    field->setTrigger(true);
    magnet->addComponent(field);
    magnet->setPosition(frog->getAnchorPointInPoints());   // on the frog's position
    frog->addChild(magnet);
    physics->addPhysicsObject(field);
    int calls = 0;
    // In the field (x 50..150), clear of the frog's box (x 65..135).
    game::Frogbucks* coin = place<game::Frogbucks>("collectables", {140.f, 170.f, 20.f, 20.f}, true, &calls);
    int clocks = 0;   // a clock in the field is never pulled
    // The clock ends at x 60, short of the frog's box at 65, so it can be touched only if the
    // magnet moves it. That makes the final count of 0 a proof that it was not pulled.
    place<game::Clocks>("collectables", {50.f, 180.f, 10.f, 10.f}, true, &clocks);
    ASSERT_TRUE(stepUntilLanded(frog));
    step();
    ASSERT_EQ(magnet->getAttracted().size(), 1u);
    EXPECT_EQ(magnet->getAttracted().front()->getOwner(), coin->getOwner());
    for (int i = 0; i < 120 && calls == 0; ++i) step();
    EXPECT_EQ(calls, 1);
    // The magnet's list is checked one step after the collection, not in the frame of the touch
    // itself.
    step();
    EXPECT_TRUE(magnet->getAttracted().empty());
    const pond::Vec2 at = coin->getOwner()->getPosition();
    // Moves the field 300 to the side. A coin still held would follow it during the next ten
    // steps.
    frog->setPosition({frog->getPositionX() + 300.f, frog->getPositionY()});
    step(10);
    EXPECT_TRUE(testing::Near(coin->getOwner()->getPosition(), at));   // no longer pulled
    EXPECT_EQ(clocks, 0);
}

TEST_F(WorldObjectsTest, TheMagnetPerkWidensTheField) {
    Frog* frog = addFrog({100.f, 100.f});
    game::Magnet* magnet = game::Magnet::create();
    magnet->addComponent(Collider::create({-50.f, -50.f, 100.f, 100.f}));
    frog->addChild(magnet);
    frog->activatePerkMagnet();
    // The side grows from 100 to 360 while the square stays centred on the magnet: -50..50 becomes
    // -180..180. No step is needed for this, so the collider is never registered with the physics
    // here.
    EXPECT_TRUE(testing::Near(magnet->getComponent<Collider>()->getRect(), {-180.f, -180.f, 360.f, 360.f}));
}

TEST_F(WorldObjectsTest, TheSweeperRemovesWhatItTouchesBeforeTheFrogSeesIt) {
    Frog* frog = addFrog({1000.f, 100.f});
    box("ground", {900.f, 0.f, 400.f, 100.f});
    game::RemoveOnCollision* sweeper = game::RemoveOnCollision::create();
    sweeper->setContentSize({300.f, 300.f});
    sweeper->setAnchorPoint({1.f, 0.f});
    // With its anchor at the right edge and a width of 300, the sweeper covers x -700 to -400 in
    // the frog's own coordinates, well behind it.
    sweeper->setPosition({-400.f, 0.f});
    frog->addChild(sweeper);
    Collider* sweep = Collider::createWithOffset(sweeper, 0.f, 0.f, 0.f, 0.f);
    sweep->setTrigger(true);
    sweeper->addComponent(sweep);
    physics->addPhysicsObject(sweep);
    int calls = 0;
    game::Frogbucks* missed = place<game::Frogbucks>("collectables", {500.f, 150.f, 40.f, 40.f}, true, &calls);
    // Taken before the step, because the sweeper detaches the coin and the checks below still have
    // to read it.
    const pond::RefPtr<pond::Node> coin(missed->getOwner());
    step();
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_FALSE(coin->getComponent<Collider>()->isEnabled());
    // x 520 is the middle of the coin's old span, 500 to 540, so a collider left active there
    // would raise the count.
    frog->setPosition({520.f, 150.f});   // onto where the coin was
    step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(frog->getParent(), nullptr);
}

} // namespace
