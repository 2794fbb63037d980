#include "RunFixture.h"

#include "CourseCopy.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "game/Physics.h"
#include "scenes/Course.h"
#include "scenes/RestartPoint.h"
#include "testing/CaseNames.h"
#include "testing/ScreenShapes.h"
#include "ui/ScreenFit.h"

#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::Frog;

// What a frame must keep in view, from every authored pattern laid as a run lays it.
struct CourseTops {
    float surface = 0.f; // the highest top of an island, platform or crate
    float pickUp = 0.f;  // the highest top of a coin, clock or frog house
    float island = 0.f;  // the highest top of an island's picture, where a post can stand
};

CourseTops LayEveryPattern() {
    const pond::RefPtr<pond::Node> layer = pond::Node::create();
    game::Physics physics;
    scenes::Course course(layer.get(), physics, {});
    if (!course.loadMap()) return {};
    for (const pond::TileObjectGroup& group : course.getMap()->getObjectGroups())
        course.loadPattern(*course.getMap(), group.name);
    const scenes::CourseBoxes boxes = scenes::CollectCourseBoxes(*layer);
    CourseTops tops;
    for (const auto* kind : {&boxes.grounds, &boxes.crates})
        for (const pond::Rect& box : *kind)
            tops.surface = std::max(tops.surface, box.getMaxY());
    for (pond::Node* child : layer->getChildren()) {
        const auto* collider =
            dynamic_cast<const game::Collider*>(child->getComponent(game::Collider::kName));
        if (collider && collider->getType() == "collectables")
            tops.pickUp = std::max(tops.pickUp, collider->getBoundingBox().getMaxY());
        if (collider && collider->getType() == "ground")
            tops.island = std::max(tops.island, child->getBoundingBox().getMaxY());
    }
    return tops;
}

// The highest the top of the real frog's box gets above a surface with a double jump, the
// second tap at the frame that sends it highest (played in the game's own stepper).
float DoubleJumpReach() {
    const float surface = 300.f;
    probe::CourseCopy course({{{-1000.f, surface - 100.f, 100000.f, 100.f}}, {}}, 1e6f);
    const probe::FrogState standing{{0.f, surface + Frog::kFeet}, 0.f, 0.f, false};
    float highest = 0.f;
    for (int second = 1; second < 120; ++second)
        highest = std::max(highest, course.play(standing, 0, second).highest);
    return highest - Frog::kFeet + Frog::kBoxHeight - surface;
}

class WorldFramingTest : public testing::RunFixture,
                         public testing::WithParamInterface<testing::ScreenShape> {
protected:
    void SetUp() override {
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
        director().setFrameSize(GetParam().frame);
        run = startRun();
        ASSERT_NE(run, nullptr);
        window = director().getWinSize();
        bandStart = ui::RunBandStart(window);
    }

    // Where a world height shows on the screen, from its bottom edge (design units).
    float onScreen(float worldY) const {
        const pond::Camera& camera = run->getScene()->getDefaultCamera();
        return camera.worldToView(window).apply({camera.getPositionX(), worldY}).y;
    }
    pond::Rect onScreen(const pond::Rect& world) const {
        return run->getScene()->getDefaultCamera().worldToView(window).applyToRect(world);
    }
    // A node's box on the screen, in design units from its bottom left corner.
    pond::Rect onScreen(const pond::Node& node) const {
        const pond::Size size = node.getContentSize();
        return onScreen(
            node.getNodeToWorldTransform().applyToRect({0.f, 0.f, size.width, size.height}));
    }

    scenes::LumbrackController* run = nullptr;
    pond::Size window;
    float bandStart = 0.f;
};

TEST_P(WorldFramingTest, TheHighestDoubleJumpAndEveryPickUpStayBelowTheInterfaceBand) {
    static const CourseTops tops = LayEveryPattern();
    static const float reach = DoubleJumpReach();
    ASSERT_GT(tops.surface, 0.f) << "no pattern was laid";
    ASSERT_GT(reach, Frog::kBoxHeight) << "the frog did not jump";
    EXPECT_LE(onScreen(tops.surface + reach), bandStart)
        << "the frog's top at its highest, from the surface at " << tops.surface;
    EXPECT_LE(onScreen(tops.pickUp), bandStart) << "the highest pick-up, at " << tops.pickUp;
    // Drawn smaller from the bottom edge up: where a fall ends is where the screen ends.
    EXPECT_NEAR(onScreen(0.f), 0.f, 0.5f) << "the fall line is not on the screen's bottom edge";
}

TEST_P(WorldFramingTest, TheInterfacesTopStripLiesWithinTheBand) {
    const pond::Camera& camera = run->getScene()->getDefaultCamera();
    const pond::AffineTransform toView = camera.worldToView(window);
    int pieces = 0;
    // The pieces of the interface's document in the top half of the screen, but for the perk
    // offer in the sky below the band (the next test checks it).
    for (pond::Node* piece : run->getInterface()->getChildren()) {
        if (!piece->isVisible() || piece->getName().empty() || piece->getName() == "perks")
            continue;
        const pond::Size size = piece->getContentSize();
        const pond::Rect box = toView.applyToRect(
            piece->getNodeToWorldTransform().applyToRect({0.f, 0.f, size.width, size.height}));
        if (box.getMidY() < window.height * 0.5f) continue;
        ++pieces;
        EXPECT_GE(box.getMinY(), bandStart - 0.5f) << piece->getName() << " reaches below it";
        EXPECT_LE(box.getMaxY(), window.height + 0.5f) << piece->getName() << " is cut off";
    }
    EXPECT_GE(pieces, 5) << "the timer, distance, frogs, coins and pause are all up there";
}

// Ready to start: the frog stands on the starting ground, a best-distance post stands on the
// highest island any pattern has, right under the middle of the screen, and the perk panel and
// its caption lie clear of all three.
TEST_P(WorldFramingTest, TheOfferBeforeTheStartCoversNeitherTheFrogNorItsGroundNorThePost) {
    static const CourseTops tops = LayEveryPattern();
    ASSERT_GT(tops.island, 0.f) << "no island was laid";
    Frog* frog = run->getFrog();
    ASSERT_TRUE(framesUntil([frog] { return frog->isOnTheGround(); }));
    const pond::Camera& camera = run->getScene()->getDefaultCamera();
    pond::Node* post = scenes::Course::createBestDistancePlate(camera.getPositionX(), tops.island);
    run->getGameLayer()->addChild(post);
    const pond::Rect frogBox = onScreen(frog->getCollider()->getBoundingBox());
    pond::Rect island;
    for (const pond::Rect& box : scenes::CollectCourseBoxes(*run->getGameLayer()).grounds)
        if (box.getMinX() <= frog->getPositionX() && frog->getPositionX() <= box.getMaxX())
            island = box;
    ASSERT_GT(island.size.width, 0.f) << "the frog stands on no island";
    const float strip = 60.f; // the grass and the lip above the island's top, and below it
    const pond::Rect groundTop =
        onScreen({island.getMinX(), island.getMaxY() - strip, island.size.width, 2.f * strip});
    const struct {
        const char* name;
        pond::Rect box;
    } covered[] = {{"the frog", frogBox}, {"its ground", groundTop}, {"the post", onScreen(*post)}};
    for (const char* name : {"perks", "perk_buy_hint"}) {
        const pond::Node* piece = treeutils::Node::Find(run->getInterface(), name);
        ASSERT_NE(piece, nullptr) << name;
        const pond::Rect box = onScreen(*piece);
        EXPECT_LE(box.getMaxY(), bandStart + 0.5f) << name << " reaches into the band";
        for (const auto& [what, under] : covered)
            EXPECT_FALSE(box.intersectsRect(under)) << name << " covers " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldFramingTest, testing::ValuesIn(testing::kScreenShapes),
                         casenames::ByMember(&testing::ScreenShape::name));

} // namespace
