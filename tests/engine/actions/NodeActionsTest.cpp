/*
 * Runs actions on nodes and checks the state they leave behind, from single moves and fades to
 * copies, stopping by tag and removal from the scene. The table-driven tests put a node into one
 * prepared state, run an action built by a factory function, let more time pass than it needs and
 * compare the node's whole state. The other tests step time in chosen amounts and look between the
 * steps, with probes or flags showing which actions ran. Nodes and actions are reference counted,
 * so a test that looks at a node after its removal either holds a RefPtr to it or holds back the
 * drain.
 */
#include "engine/actions/ActionProbe.h"
#include "testing/SceneFixture.h"

#include <pond/actions/Actions.h>
#include <pond/base/AutoreleasePool.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Make = std::function<pond::Action*()>;

// The defaulted comparison goes member by member with no tolerance for scale and rotation, so an
// action that ends a rounding error off its target fails. stateOf fills the members by position
// and has to follow their order.
struct NodeState {
    pond::Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
    bool operator==(const NodeState&) const = default;
};

NodeState stateOf(const pond::Node* node) {
    return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
            node->getOpacity(), node->isVisible()};
}

// 0.1 and 0.3 have no exact binary form, so an action that ended on start plus difference could
// land slightly beside its target, and the exact comparison would show it.
const NodeState kPrepared{{0.1f, 7.f}, 0.3f, 0.3f, 350.f, 200, true};

// Sets both scale axes from scaleX, so the two must stay equal in kPrepared. Visibility is not
// set: the node has to be visible already, as kPrepared says.
void prepare(pond::Node* node) {
    node->setPosition(kPrepared.position);
    node->setScale(kPrepared.scaleX);
    node->setRotation(kPrepared.rotation);
    node->setOpacity(static_cast<std::uint8_t>(kPrepared.opacity));
}

// Like the three helpers after it, changes one property of the prepared state and keeps the
// others, so an action that also disturbs something else fails the comparison.
NodeState moved(const pond::Vec2& position) {
    NodeState state = kPrepared;
    state.position = position;
    return state;
}

NodeState scaled(float x, float y) {
    NodeState state = kPrepared;
    state.scaleX = x;
    state.scaleY = y;
    return state;
}

// The node starts at 350 degrees. Turning 20 degrees onward to reach 10 would add up to 370, but
// the expected rotation is 10 itself.
NodeState turned(float degrees) {
    NodeState state = kPrepared;
    state.rotation = degrees;
    return state;
}

NodeState faded(int opacity) {
    NodeState state = kPrepared;
    state.opacity = opacity;
    return state;
}

// Keeps a factory because the action is to be made inside the running test, not while the table is
// being built.
struct Final {
    const char* name;
    Make make;
    NodeState expected;
};

class FinalValueTest : public testing::SceneFixture, public testing::WithParamInterface<Final> {};

// Steps that do not divide the duration still land exactly on the target values.
TEST_P(FinalValueTest, EndsExactlyOnItsTarget) {
    pond::Node* node = addNode();
    prepare(node);
    node->runAction(GetParam().make());
    // The steps add up to 0.84 s, so a new case has to last less than that. A duration of 0.5 s is
    // passed between the seventh step (0.49) and the eighth (0.56).
    advanceFrames(12, 0.07f);
    EXPECT_EQ(stateOf(node), GetParam().expected);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The two eased cases go past their target on the way, since both curves rise above 1: at a
// fraction of 1.25 the fade from 200 to 96 would stand at 70. They still have to finish on the
// exact value.
INSTANTIATE_TEST_SUITE_P(Actions, FinalValueTest, testing::Values(
    Final{"MoveTo", [] { return pond::MoveTo::create(0.7f, {0.3f, 123.456f}); },
          moved({0.3f, 123.456f})},
    Final{"FadeTo", [] { return pond::FadeTo::create(0.3f, 17); }, faded(17)},
    Final{"FadeOut", [] { return pond::FadeOut::create(0.5f); }, faded(0)},
    Final{"FadeIn", [] { return pond::FadeIn::create(0.5f); }, faded(255)},
    Final{"ScaleTo", [] { return pond::ScaleTo::create(0.5f, 1.7f, 0.9f); }, scaled(1.7f, 0.9f)},
    Final{"RotateTo", [] { return pond::RotateTo::create(0.5f, 10.f); }, turned(10.f)},
    Final{"EasedMoveTo",
          [] { return pond::EaseBackOut::create(pond::MoveTo::create(0.5f, {9.9f, 0.7f})); },
          moved({9.9f, 0.7f})},
    Final{"ElasticFade",
          [] { return pond::EaseElasticOut::create(pond::FadeTo::create(0.5f, 96)); }, faded(96)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Copy {
    const char* name;
    Make make;
};

class CloneTest : public testing::SceneFixture, public testing::WithParamInterface<Copy> {};

// A clone carries the settings, not the progress: on a second node it does the same thing.
TEST_P(CloneTest, CloneDoesWhatTheOriginalDoes) {
    pond::Node* a = addNode();
    pond::Node* b = addNode();
    prepare(a);
    prepare(b);
    // The test holds its own reference because the action is cloned after a frame has passed, and
    // an instant one such as Toggle is already finished and dropped by its node then.
    const pond::RefPtr<pond::Action> original(GetParam().make());
    a->runAction(original.get());
    advance(0.25f);   // the original is under way when it is copied
    // A clone that copied the progress too would move b only the remaining three quarters of a
    // one-second MoveBy.
    b->runAction(original->clone());
    // Ten seconds outlast the longest case, which takes two. Both nodes get steps of 0.25 s
    // throughout, so they pass through the same fractions and can be compared exactly.
    advanceFrames(40, 0.25f);
    EXPECT_EQ(stateOf(a), stateOf(b));
    pond::Node* untouched = addNode();
    prepare(untouched);
    // Without this, an action that does nothing would pass, as a and b would still be equal.
    EXPECT_NE(stateOf(a), stateOf(untouched));   // and it did something
}

INSTANTIATE_TEST_SUITE_P(Actions, CloneTest, testing::Values(
    Copy{"MoveBy", [] { return pond::MoveBy::create(1.f, {3.f, -4.f}); }},
    Copy{"ScaleBy", [] { return pond::ScaleBy::create(1.f, 2.f, 3.f); }},
    Copy{"RotateBy", [] { return pond::RotateBy::create(1.f, -45.f); }},
    Copy{"Toggle", [] { return pond::ToggleVisibility::create(); }},
    Copy{"EaseIn", [] { return pond::EaseIn::create(pond::MoveBy::create(1.f, {5.f, 0.f}), 2.f); }},
    Copy{"EaseInOut", [] { return pond::EaseInOut::create(pond::FadeTo::create(1.f, 5), 3.f); }},
    Copy{"Bounce", [] { return pond::EaseBounceOut::create(pond::ScaleTo::create(1.f, 2.f)); }},
    Copy{"Repeat", [] { return pond::Repeat::create(pond::RotateBy::create(0.5f, 30.f), 3); }},
    Copy{"Sequence", [] {
        return pond::Sequence::create(pond::MoveBy::create(1.f, {1.f, 0.f}), pond::Hide::create(),
                                      pond::FadeOut::create(1.f));
    }},
    Copy{"Spawn", [] {
        return pond::Spawn::create(pond::RotateTo::create(1.f, 90.f),
                                   pond::MoveTo::create(2.f, {4.f, 4.f}));
    }}),
    [](const auto& info) { return std::string(info.param.name); });

class NodeActionsTest : public testing::SceneFixture, protected testing::ProbeKeeper {};

TEST_F(NodeActionsTest, MoveBysAddUp) {
    pond::Node* node = addNode();
    node->runAction(pond::MoveBy::create(1.f, {10.f, 0.f}));
    node->runAction(pond::MoveBy::create(2.f, {0.f, 20.f}));
    // After 1.5 s the first move is complete and the second is at three quarters of 20, which is
    // 15. Each move has to add its share to the current position: if the second wrote its own
    // start plus its progress, x would fall back to 0.
    advanceFrames(3, 0.5f);
    EXPECT_TRUE(testing::Near(node->getPosition(), {10.f, 15.f}));
}

TEST_F(NodeActionsTest, StopByTagStopsOnlyThatActionAndTellsIt) {
    pond::Node* node = addNode();
    auto* tagged = probe(2.f);
    auto* other = probe(2.f);
    tagged->setTag(100);
    node->runAction(tagged);
    node->runAction(other);
    advance(0.5f);
    node->stopActionByTag(100);
    advance(0.5f);
    // Only the step before the stop reached the tagged probe, while the other one received both.
    EXPECT_EQ(tagged->fractions.size(), 1u);
    EXPECT_EQ(tagged->stops, 1);
    EXPECT_EQ(other->fractions.size(), 2u);
    EXPECT_EQ(node->getActionByTag(100), nullptr);
    node->stopAllActions();
    EXPECT_EQ(other->stops, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Counts its destruction, to see when a removed node really goes.
class TrackedNode : public pond::Node {
    friend pond::Creator;

public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    static TrackedNode* create(bool* destroyed) { return pond::create<TrackedNode>(destroyed); }
    ~TrackedNode() override { *destroyed_ = true; }

protected:
    TrackedNode() = default;
    bool init(bool* destroyed) {
        // Stored before Node::init runs, so the destructor has a place to write even if that call
        // fails.
        destroyed_ = destroyed;
        return Node::init();
    }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(NodeActionsTest, RemoveSelfRemovesAtItsMomentAndTheNodeLivesUntilTheDrain) {
    bool destroyed = false;
    auto* node = TrackedNode::create(&destroyed);
    scene()->addChild(node);
    bool laterCall = false;
    node->runAction(pond::Sequence::create(pond::DelayTime::create(1.f), pond::RemoveSelf::create(),
                                           pond::CallFunc::create([&] { laterCall = true; })));
    advance(0.5f);
    EXPECT_EQ(node->getParent(), scene());
    // Brings the sequence to 1 s, the moment of removal. A whole frame through advance would also
    // drain the pool, and the state between removal and destruction could not be seen.
    director().getActionManager().update(0.5f);   // the frame's action step, without its drain
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_FALSE(laterCall);   // the clean-up stopped the rest of the sequence
    // The node may be gone after this, so the raw pointer is not used again.
    pond::AutoreleasePool::current().drain();
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeActionsTest, RemoveSelfWithoutCleanupLetsTheSequenceFinish) {
    pond::Node* node = addNode();
    // Keeps the node alive past the frame that removes it, so that its parent can still be asked
    // for.
    const pond::RefPtr<pond::Node> keep(node);
    bool laterCall = false;
    node->runAction(pond::Sequence::create(pond::RemoveSelf::create(false),
                                           pond::CallFunc::create([&] { laterCall = true; })));
    advance(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    // The removal takes no time, so the call after it is due in the same step and does not wait
    // for the node to return to a scene.
    EXPECT_TRUE(laterCall);
}

TEST_F(NodeActionsTest, ActionPausesWhileItsNodeIsOutOfTheSceneAndGoesOnWhenBack) {
    pond::Node* node = addNode();
    const pond::RefPtr<pond::Node> keep(node);
    node->runAction(pond::MoveBy::create(2.f, {20.f, 0.f}));
    advance(1.f);
    // Passing false leaves the actions on the node; a removal with clean-up would stop the move
    // for good.
    scene()->removeChild(node, false);
    advanceFrames(3, 1.f);
    // The move covers 10 units a second, so had it kept running during these three seconds it
    // would have ended at 20.
    EXPECT_TRUE(testing::Near(node->getPosition(), {10.f, 0.f}));
    scene()->addChild(node);
    // The time spent outside is not made up: the move goes on from 10 and needs its full remaining
    // second.
    advance(0.5f);
    EXPECT_TRUE(testing::Near(node->getPosition(), {15.f, 0.f}));
    advance(0.5f);
    EXPECT_TRUE(testing::Near(node->getPosition(), {20.f, 0.f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, TweenBuiltOnTheIntervalActionGetsFractionsEndingAtOne) {
    auto* tween = probe(2.f);
    addNode()->runAction(pond::Sequence::create(pond::DelayTime::create(0.5f), tween));
    advanceFrames(2, 0.5f);
    // One second has passed, half of it in the delay, so the tween is 0.5 s into its 2 s.
    EXPECT_FLOAT_EQ(tween->last(), 0.25f);
    advanceFrames(2, 0.8f);
    // The two steps bring the total to 2.6 s, past the end at 2.5 s. The fraction has to be cut to
    // exactly 1, not 1.05.
    EXPECT_EQ(tween->last(), 1.f);
    EXPECT_EQ(tween->stops, 1);
}

} // namespace
