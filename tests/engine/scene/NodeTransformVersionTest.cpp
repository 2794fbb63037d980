/*
 * Checks that a node's transform stamp grows when its place in its parent changes and stays put
 * otherwise. Each Change row applies one call to a fresh node that carries two Listening
 * components, one that asked to hear of transform changes and one that did not. The stamp is
 * compared with its earlier value and with the clock shared by all nodes. Further tests cover
 * joining a parent, losing it when it dies, and a component that has been taken off its node.
 */
#include "testing/SceneFixture.h"

#include <pond/base/Create.h>
#include <pond/scene/Component.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using pond::Node;

struct Change {
    std::string name;
    std::function<void(Node*)> apply;
    bool transform;   // changes where the node's content lands in its parent
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

// Counts what it hears of its owner's transform; asks to hear it unless told not to.
class Listening : public pond::Component {
    friend pond::Creator;

public:
    static Listening* create(bool hears) { return pond::create<Listening>(hears); }
    void onOwnerTransformChanged() override { ++heard; }
    int heard = 0;

private:
    bool init(bool hears) {
        // Hearing is opt-in: without this call onOwnerTransformChanged() is not run for the
        // component, which is what the deaf instance checks.
        if (hears) hearOwnerTransform();
        return Component::init();
    }
};

class NodeTransformVersionTest : public testing::SceneFixture,
                                 public testing::WithParamInterface<Change> {};

// A cache of world boxes trusts these stamps, and its components hear of them: a change of
// transform that left the stamp alone would leave a box behind; other changes should not throw
// caches away.
TEST_P(NodeTransformVersionTest, TransformChangesAndOnlyThoseGiveANewerStamp) {
    Node* node = addNode();
    Listening* listening = Listening::create(true);
    Listening* deaf = Listening::create(false);
    node->addComponent(listening);
    node->addComponent(deaf);
    // Both values are read after the components are attached, so whatever differs later comes from
    // apply() alone.
    const std::uint64_t before = node->getTransformVersion();
    const std::uint64_t clock = Node::getTransformClock();
    GetParam().apply(node);
    if (GetParam().transform) {
        EXPECT_GT(node->getTransformVersion(), before);
        // The node must hold the newest stamp given out, so a cache can compare against the clock
        // alone to learn that nothing has changed since.
        EXPECT_EQ(node->getTransformVersion(), Node::getTransformClock());
        // Exactly one: a setter must not report the same change twice.
        EXPECT_EQ(listening->heard, 1);
    } else {
        EXPECT_EQ(node->getTransformVersion(), before);
        // The clock is checked as well as the stamp, since a clock that moved would make caches
        // look again for no reason.
        EXPECT_EQ(Node::getTransformClock(), clock);
        EXPECT_EQ(listening->heard, 0);
    }
    EXPECT_EQ(deaf->heard, 0);
}

// Rows marked true move, size, scale or turn the node, or take it from its parent. Rows marked
// false change just its drawing order or its look.
INSTANTIATE_TEST_SUITE_P(
    Setters, NodeTransformVersionTest,
    testing::Values(
        Change{"position", [](Node* n) { n->setPosition({1.f, 2.f}); }, true},
        Change{"positionY", [](Node* n) { n->setPositionY(3.f); }, true},
        Change{"normalized", [](Node* n) { n->setNormalizedPosition({0.5f, 0.5f}); }, true},
        Change{"anchor", [](Node* n) { n->setAnchorPoint({0.5f, 0.f}); }, true},
        Change{"size", [](Node* n) { n->setContentSize({10.f, 20.f}); }, true},
        Change{"scale", [](Node* n) { n->setScale(2.f); }, true},
        Change{"scaleX", [](Node* n) { n->setScaleX(2.f); }, true},
        Change{"scaleY", [](Node* n) { n->setScaleY(2.f); }, true},
        Change{"rotation", [](Node* n) { n->setRotation(90.f); }, true},
        Change{"leaveParent", [](Node* n) { n->removeFromParent(); }, true},
        Change{"zOrder", [](Node* n) { n->setLocalZOrder(3); }, false},
        Change{"visible", [](Node* n) { n->setVisible(false); }, false},
        Change{"opacity", [](Node* n) { n->setOpacity(10); }, false}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

class NodeParentStampTest : public testing::SceneFixture {};

TEST_F(NodeParentStampTest, JoiningAParentOrLosingItGivesANewerStamp) {
    Node* child = Node::create();
    std::uint64_t last = child->getTransformVersion();
    // Each call also moves last forward, so it answers for the time since the previous call.
    // Calling it twice in a row without a change gives false the second time.
    const auto newer = [&] {
        const bool result = child->getTransformVersion() > last;
        last = child->getTransformVersion();
        return result;
    };
    Node* parent = addNode();
    parent->addChild(child);
    EXPECT_TRUE(newer());
    child->retain();   // outlives its parent
    parent->removeFromParent();
    EXPECT_FALSE(newer());   // still its parent's child
    pond::AutoreleasePool::current().drain();   // the parent dies
    // The dying parent clears the link of the child that outlives it. That changes where the child
    // lands, so a newer stamp is due here and not at the removal above.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(newer());
    child->release();
}

TEST_F(NodeParentStampTest, AComponentTakenOffHearsNoMore) {
    Node* node = addNode();
    // Holds the component past removeComponent(), so that heard can still be read at the end.
    const pond::RefPtr<Listening> listening = Listening::create(true);
    node->addComponent(listening.get());
    node->setPosition({1.f, 1.f});
    node->removeComponent(listening.get());
    node->setPosition({2.f, 2.f});
    // The first setPosition() is heard and the second comes after the removal, which leaves the
    // count at 1.
    EXPECT_EQ(listening->heard, 1);
}

} // namespace
