#include "RunFixture.h"

#include "CourseCopy.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "game/Physics.h"
#include "scenes/Course.h"
#include "scenes/RestartPoint.h"
#include "testing/CaseNames.h"
#include "testing/ScreenShapes.h"
#include "ui/Button.h"
#include "ui/ScreenFit.h"

#include <pond/tilemap/TileMapInfo.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::Frog;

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
    // The part of the world the screen shows.
    pond::Rect worldShown() const {
        const pond::Camera& camera = run->getScene()->getDefaultCamera();
        return camera.worldToView(window).inverse().applyToRect(
            {0.f, 0.f, window.width, window.height});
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

// The frog's box on the screen, as a share of the screen's height: at 16:9 a world drawn at 0.8
// makes it 0.15 (96 of 640 pixels); every other shape draws it in proportion, but for 4:3,
// whose taller screen would need the art drawn above its own size.
TEST_P(WorldFramingTest, TheFrogIsDrawnLargeAndInProportionOnEveryShape) {
    constexpr float kShareAtWide = 0.8f * Frog::kBoxHeight / 640.f;
    const float pixelsPerUnit = GetParam().frame.width / window.width;
    const float share =
        Frog::kBoxHeight * run->getWorldScale() * pixelsPerUnit / GetParam().frame.height;
    EXPECT_GE(share, 0.9f * kShareAtWide) << "drawn at " << run->getWorldScale();
    EXPECT_LE(share, 1.1f * kShareAtWide) << "drawn at " << run->getWorldScale();
    EXPECT_LE(run->getWorldScale(), 1.f);
    // Drawn from the bottom edge up: where a fall ends is where the screen ends, at the start.
    EXPECT_NEAR(onScreen(0.f), 0.f, 0.5f) << "the fall line is not on the screen's bottom edge";
}

// Every authored pattern laid after the start, in turn; on each of its grounds the frog is put
// down from a little above (the camera wherever the last one left it) and jumps as high as it
// can: the second tap, and the triple jump's third, at the top of the jump before. At every
// frame the frog stays below the band; standing, every pick-up it can reach from there and the
// screen shows is below the band too; and the ground it comes down on is on the screen.
TEST_P(WorldFramingTest, NothingTheFrogCanReachPassesUnderTheCountersWhileTheCameraFollows) {
    static const float reach = DoubleJumpReach();
    Frog* frog = run->getFrog();
    pond::Camera& camera = run->getScene()->getDefaultCamera();
    const float quarter = window.width * 0.25f / run->getWorldScale();
    const auto pickUps = [this] {
        std::vector<pond::Rect> boxes;
        for (pond::Node* child : run->getGameLayer()->getChildren()) {
            const auto* collider =
                dynamic_cast<const game::Collider*>(child->getComponent(game::Collider::kName));
            if (collider && collider->getType() == "collectables" && child->isVisible())
                boxes.push_back(collider->getBoundingBox());
        }
        return boxes;
    };
    const auto hop = [&](const std::string& pattern, const pond::Rect& ground, int jumps) {
        SCOPED_TRACE(pattern + ", the ground at x " + std::to_string(ground.getMinX()) + " top " +
                     std::to_string(ground.getMaxY()) + ", jumps " + std::to_string(jumps));
        frog->stopAllActions();
        frog->setPosition({ground.getMinX() + Frog::kHalfWidth + 20.f,
                           ground.getMaxY() + Frog::kFeet + 30.f});
        frog->getCollider()->setVelocity({frog->getCollider()->getVelocity().x, 0.f});
        frog->startMovement();
        camera.setPositionX(frog->getPositionX() + quarter);
        if (jumps > 2) frog->activatePerkTrampoline();
        int taken = 0;
        bool wasUp = false;
        // Until it comes down, falls or runs into a crate (which puts it back on its own).
        for (int frame = 0; frame < 240 && frog->getPositionY() > 0.f && !frog->isStopped();
             ++frame) {
            const bool standing = frog->isOnTheGround();
            if (standing && taken > 0) { // down again
                EXPECT_GE(onScreen(frog->getCollider()->getBoundingBox().getMinY()), 0.f)
                    << "it lands under the screen's bottom edge";
                return;
            }
            const float vy = frog->getCollider()->getVelocity().y;
            if ((standing && taken == 0) || (taken > 0 && taken < jumps && wasUp && vy <= 0.f)) {
                frog->jump();
                ++taken;
            }
            wasUp = frog->getCollider()->getVelocity().y > 0.f;
            advance(kStep);
            const pond::Rect body = frog->getCollider()->getBoundingBox();
            ASSERT_LE(onScreen(body.getMaxY()), bandStart + 0.5f)
                << "the frog's top at " << body.getMaxY() << " passes under the counters";
            if (!frog->isOnTheGround()) continue;
            const pond::Rect shown = worldShown();
            for (const pond::Rect& pickUp : pickUps()) {
                const bool reachable = pickUp.getMinY() <= body.getMinY() + reach;
                if (reachable && pickUp.getMaxX() > shown.getMinX() &&
                    pickUp.getMinX() < shown.getMaxX()) {
                    EXPECT_LE(onScreen(pickUp.getMaxY()), bandStart + 0.5f)
                        << "the pick-up at x " << pickUp.getMinX() << " top " << pickUp.getMaxY();
                }
            }
        }
    };
    const pond::TileMapInfo& map = *run->course().getMap();
    int grounds = 0;
    for (const pond::TileObjectGroup& group : map.getObjectGroups()) {
        const float begin = run->course().getEnd();
        run->course().loadPattern(map, group.name);
        const float end = run->course().getEnd();
        std::vector<pond::Rect> own;
        for (const pond::Rect& box : scenes::CollectCourseBoxes(*run->getGameLayer()).grounds)
            if (box.getMinX() >= begin && box.getMinX() < end) own.push_back(box);
        std::sort(own.begin(), own.end(), [](const pond::Rect& a, const pond::Rect& b) {
            return a.getMinX() < b.getMinX();
        });
        for (const pond::Rect& ground : own) {
            hop(group.name, ground, 2);
            ++grounds;
        }
        if (!own.empty())
            hop(group.name,
                *std::max_element(own.begin(), own.end(),
                                  [](const pond::Rect& a, const pond::Rect& b) {
                                      return a.getMaxY() < b.getMaxY();
                                  }),
                3);
    }
    EXPECT_GT(grounds, 100) << "the patterns' grounds were not found";
}

TEST_P(WorldFramingTest, TheInterfacesTopStripLiesWithinTheBand) {
    const pond::Camera& camera = run->getScene()->getDefaultCamera();
    const pond::AffineTransform toView = camera.worldToView(window);
    int pieces = 0;
    // The pieces of the interface's document in the top half of the screen, but for the perk
    // offer in the sky below the band (the next test checks it).
    for (pond::Node* piece : run->getInterface()->getChildren()) {
        if (!piece->isVisible() || piece->getName().empty() || piece->getName() == "perks" ||
            piece->getName() == "tap_to_run")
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

// Ready to start: a tap anywhere runs. Nothing that takes a tap stands in the middle half of
// the screen, where the prompt to run is; the perk offer and its caption keep to the corner under
// the right thumb, clear of the frog and the ground it stands on.
TEST_P(WorldFramingTest, TheOfferBeforeTheStartKeepsToItsCornerAndLeavesTheMiddleToTheRun) {
    Frog* frog = run->getFrog();
    ASSERT_TRUE(framesUntil([frog] { return frog->isOnTheGround(); }));
    const pond::Rect middle{window.width * 0.25f, window.height * 0.25f, window.width * 0.5f,
                            window.height * 0.5f};
    int buttons = 0;
    treeutils::Node::Traverse(run->getInterface(), [&](pond::Node* node) {
        const auto* button = dynamic_cast<const ui::Button*>(node);
        if (button == nullptr) return;
        for (const pond::Node* up = node; up != nullptr; up = up->getParent())
            if (!up->isVisible()) return;
        ++buttons;
        EXPECT_FALSE(onScreen(*node).intersectsRect(middle)) << node->getName();
    });
    EXPECT_GE(buttons, 4) << "the pause button and the three perks";
    const pond::Node* prompt = treeutils::Node::Find(run->getInterface(), "tap_to_run");
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_TRUE(middle.containsPoint(
        {onScreen(*prompt).getMidX(), onScreen(*prompt).getMidY()})) << "the prompt to run";

    pond::Rect island;
    for (const pond::Rect& box : scenes::CollectCourseBoxes(*run->getGameLayer()).grounds)
        if (box.getMinX() <= frog->getPositionX() && frog->getPositionX() <= box.getMaxX())
            island = box;
    ASSERT_GT(island.size.width, 0.f) << "the frog stands on no island";
    const float strip = 60.f; // the grass and the lip above the island's top, and below it
    const pond::Rect groundTop =
        onScreen({island.getMinX(), island.getMaxY() - strip, island.size.width, 2.f * strip});
    const pond::Rect frogBox = onScreen(frog->getCollider()->getBoundingBox());
    for (const char* name : {"perks", "perk_buy_hint"}) {
        const pond::Node* piece = treeutils::Node::Find(run->getInterface(), name);
        ASSERT_NE(piece, nullptr) << name;
        const pond::Rect box = onScreen(*piece);
        EXPECT_GE(box.getMinX(), window.width * 0.5f) << name << " is not on the right";
        EXPECT_LE(box.getMaxY(), window.height * 0.5f) << name << " is not at the bottom";
        EXPECT_FALSE(box.intersectsRect(frogBox)) << name << " covers the frog";
        EXPECT_FALSE(box.intersectsRect(groundTop)) << name << " covers its ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldFramingTest, testing::ValuesIn(testing::kScreenShapes),
                         casenames::ByMember(&testing::ScreenShape::name));

} // namespace
