/*
 * Checks three helpers of the game world: a pool that hands out particle systems by file name,
 * parallax layers that loop sideways, and animations built from numbered frame names. The pool is
 * one shared instance, so the sizes expected here hold only if it has no entries for the effect
 * when a test begins. The parallax and animation tests build what they need themselves and compare
 * positions or frame pointers.
 */
#include "WorldFixture.h"

#include "game/AnimationBuilder.h"
#include "game/ParallaxLoopNode.h"
#include "testing/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::ParticleSystemPool;

constexpr const char* kEffect = "particles/collect.plist";

class WorldUtilitiesTest : public testing::WorldFixture {};

// ---- particle pool ----

TEST_F(WorldUtilitiesTest, APooledEffectIsHandedOutAgainOnlyOnceItIsDetached) {
    ParticleSystemPool& pool = ParticleSystemPool::getInstance();
    pond::ParticleSystem* first = pool.get(kEffect);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.get(kEffect), first);   // never attached: still free
    // Lets the effect leave its parent by itself when it finishes. Having no parent is what makes
    // it free for the pool again.
    first->setAutoRemoveOnFinish(true);
    addNode()->addChild(first);
    pond::ParticleSystem* second = pool.get(kEffect);
    EXPECT_NE(second, first);              // the first is still playing
    EXPECT_EQ(pool.size(kEffect), 2u);
    advanceFrames(30, kStep);              // it finishes and leaves its parent
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(pool.get(kEffect), first);
    EXPECT_TRUE(first->isActive());        // restarted
    EXPECT_EQ(pool.size(kEffect), 2u);
}

TEST_F(WorldUtilitiesTest, ReservingTopsUpAndNeverShrinks) {
    ParticleSystemPool& pool = ParticleSystemPool::getInstance();
    pool.reserve(kEffect, 7);
    EXPECT_EQ(pool.size(kEffect), 7u);
    // The number is a total to reach, not an amount to add: asking for 5 when 7 exist changes
    // nothing.
    pool.reserve(kEffect, 5);
    EXPECT_EQ(pool.size(kEffect), 7u);
    pool.reserve("particles/missing.plist", 3);   // nothing to make, no crash
    EXPECT_EQ(pool.size("particles/missing.plist"), 0u);
    EXPECT_EQ(pool.get("particles/missing.plist"), nullptr);
    pool.reset();
    EXPECT_EQ(pool.size(kEffect), 0u);
}

// ---- parallax ----

struct ScrollCase {
    float offset;
    float factor;
    float x;   // of a layer 2 x 300 wide
};

class ParallaxTest : public WorldUtilitiesTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ParallaxTest, LayersWrapAtHalfTheirWidth) {
    const ScrollCase c = GetParam();
    game::ParallaxLoopNode* parallax = game::ParallaxLoopNode::create();
    std::vector<pond::Node*> pictures;
    for (int i = 0; i < 2; ++i) {
        pictures.push_back(pond::Node::create());
        pictures.back()->setContentSize({300.f, 80.f});
    }
    // Two pictures of 300 make a layer 600 wide that repeats every 300, so a shift of 300 looks
    // the same as none.
    parallax->addLayer(pictures, c.factor, 156.f);
    scene()->addChild(parallax);
    pond::Node* layer = parallax->getLayers().front().container;
    EXPECT_FLOAT_EQ(pictures[1]->getPositionX(), 300.f);
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 600.f);
    // The layer moves against the offset, by the remainder of offset times factor over 300. An
    // offset of 700 leaves 100 and gives x -100; 1000 at factor 0.175 is 175, below one period,
    // and gives -175; -100 gives +100.
    parallax->move(c.offset);
    EXPECT_NEAR(layer->getPositionX(), c.x, 1e-3f);
    EXPECT_FLOAT_EQ(layer->getPositionY(), 156.f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ParallaxTest,
                         testing::Values(ScrollCase{0.f, 1.f, 0.f}, ScrollCase{300.f, 1.f, 0.f},
                                         ScrollCase{100.f, 1.f, -100.f}, ScrollCase{700.f, 1.f, -100.f},
                                         ScrollCase{1000.f, 0.175f, -175.f},
                                         ScrollCase{-100.f, 1.f, 100.f}),
    [](const testing::TestParamInfo<ScrollCase>& info) {
        return "moved_" + casenames::Number(info.param.offset) + "_at_factor_" +
               casenames::Number(info.param.factor);
    });   // fmod keeps the sign

TEST_F(WorldUtilitiesTest, AnEmptyLayerStaysPut) {
    game::ParallaxLoopNode* parallax = game::ParallaxLoopNode::create();
    parallax->addLayer({}, 1.f, 0.f);
    // A layer without pictures has no width, and a remainder over zero is not a number. The
    // position has to stay at 0 instead of taking on that value.
    parallax->move(123.f);
    EXPECT_FLOAT_EQ(parallax->getLayers().front().container->getPositionX(), 0.f);
}

// ---- frame animations ----

std::vector<pond::Ref*> framesOf(const pond::Animation* animation) {
    // Plain pointers are enough, since the frames are compared by identity while the animation
    // still holds them.
    std::vector<pond::Ref*> frames;
    for (const auto& frame : animation->getFrames()) frames.push_back(frame.get());
    return frames;
}

TEST_F(WorldUtilitiesTest, AnimationsCountUpOrDownThroughTheNamedFrames) {
    // Both ends are included, so 0 to 8 makes nine frames. The pattern pads the index with zeros
    // to five digits, turning 8 into "jump_00008.png".
    pond::Animation* up = game::AnimationBuilder::MakeSpriteAnimation("jump_{index:0>5}.png", 0, 8, 30.f);
    pond::Animation* down = game::AnimationBuilder::MakeSpriteAnimation("jump_{index:0>5}.png", 8, 0, 30.f);
    ASSERT_EQ(up->getFrames().size(), 9u);
    EXPECT_EQ(up->getFrames().front().get(), game::makeSpriteFrame("jump_{index:0>5}.png", 0));
    EXPECT_EQ(up->getFrames().back().get(),
              pond::SpriteFrameCache::getInstance().getSpriteFrameByName("jump_00008.png"));
    // Equal pointers after reversing show that both directions use the very same cached frames,
    // not copies of them.
    std::vector<pond::Ref*> reversed = framesOf(down);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, framesOf(up));
    EXPECT_FLOAT_EQ(up->getDelayPerFrame(), 1.f / 30.f);
    EXPECT_EQ(up->getLoops(), 1);
    EXPECT_EQ(game::AnimationBuilder::MakeSpriteAnimation("jump_{index:0>5}.png", 3, 3, 30.f)->getFrames().size(), 1u);
}

TEST_F(WorldUtilitiesTest, MissingFramesAndBrokenPatternsAreLeftOut) {
    // "land" has frames 0 to 4 only.
    EXPECT_EQ(game::AnimationBuilder::MakeSpriteAnimation("land_{index:0>5}.png", 0, 8, 30.f)->getFrames().size(), 5u);
    // The brace is never closed, so the pattern cannot be formatted. The result is an animation
    // without frames, not an exception.
    EXPECT_TRUE(game::AnimationBuilder::MakeSpriteAnimation("land_{index:0>5", 0, 4, 30.f)->getFrames().empty());
    EXPECT_EQ(game::makeSpriteFrame("{unknown}", 1), nullptr);
}

} // namespace
