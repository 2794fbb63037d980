/*
 * Checks the node tree: the order of children, enter and exit, updates and schedules, coordinate
 * conversion, opacity and lifetime. Small components and node classes record what the engine calls
 * on them, either in a log or in a counter owned by the test. Most of these records are reached
 * through raw pointers, so they must outlive the nodes that write to them. Frames pass only
 * through advance(), which lets a test look at the state before and after each one. Lifetime
 * checks also depend on when the autorelease pool is drained.
 */
#include "testing/SceneFixture.h"
#include "testing/CaseNames.h"

#include <pond/base/Create.h>
#include <pond/actions/Actions.h>
#include <pond/scene/Component.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pond::Node;
using pond::Vec2;

class NodeTreeTest : public testing::SceneFixture {
protected:
    std::vector<std::string> log;   // outlives the scene: exit callbacks write to it
};

// Reads the names in the order getChildren() holds them, so comparing the result tests the sorting
// itself.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> result;
    for (const Node* child : parent->getChildren()) result.push_back(child->getName());
    return result;
}

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* parent = addNode();
    parent->addChild(Node::create(), 1, "b1");
    parent->addChild(Node::create(), 0, "a1");
    parent->addChild(Node::create(), 1, "b2");
    parent->addChild(Node::create(), -1, "first");
    parent->addChild(Node::create(), 0, "a2");
    EXPECT_EQ(names(parent), (std::vector<std::string>{"first", "a1", "a2", "b1", "b2"}));

    parent->getChildByName("a1")->setLocalZOrder(1);   // goes after the nodes already at 1
    EXPECT_EQ(names(parent), (std::vector<std::string>{"first", "a2", "b1", "b2", "a1"}));
}

// Records enter and exit of nodes and their components in one log.
class Recorder : public pond::Component {
    friend pond::Creator;

public:
    static Recorder* create(std::vector<std::string>* log) { return pond::create<Recorder>(log); }
    // The owner's name is read at the time of the call, so a node needs its name before it enters
    // the scene.
    void onEnter() override { log_->push_back("enter " + getOwner()->getName()); }
    void onExit() override { log_->push_back("exit " + getOwner()->getName()); }
    void update(float dt) override { updated_ += dt; }
    float updated_ = 0.f;

private:
    bool init(std::vector<std::string>* log) {
        log_ = log;
        return true;
    }
    // Not owned. The fixture's log is used because it is still there when the scene is torn down
    // and onExit() writes to it.
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTreeTest, EnterRunsParentsBeforeChildrenAndOnlyInARunningScene) {
    Node* parent = Node::create();
    parent->setName("parent");
    parent->addComponent(Recorder::create(&log));
    Node* child = Node::create();
    child->setName("child");
    child->addComponent(Recorder::create(&log));
    parent->addChild(child);
    EXPECT_TRUE(log.empty());   // not in a running scene yet

    scene()->addChild(parent);
    parent->removeFromParent();
    // Leaving runs in the same order as entering, with the parent before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "exit parent",
                                             "exit child"}));
}

TEST_F(NodeTreeTest, ComponentsGetTheFrameUpdateOfTheirNode) {
    Node* node = addNode();
    // The recorder needs a log to write to on enter and exit, but this test looks just at the time
    // summed in updated_.
    auto* recorder = Recorder::create(&log);
    node->addComponent(recorder);
    EXPECT_EQ(recorder->getOwner(), node);
    advance(0.25f);
    advance(0.25f);
    EXPECT_FLOAT_EQ(recorder->updated_, 0.5f);

    node->pause();   // a paused node's components wait with it
    advance(0.25f);
    EXPECT_FLOAT_EQ(recorder->updated_, 0.5f);
    node->resume();
    advance(0.25f);
    // Adds 0.25 for the last frame alone; the time spent paused is not caught up, or the sum would
    // be 1.
    EXPECT_FLOAT_EQ(recorder->updated_, 0.75f);
}

// A node's update, timer and action wait while it is out of a running scene or paused, and go
// on when it runs again.
struct Schedule {
    std::string name;
    // Receives the node and the test's counter. The timer and action rows count through runs
    // themselves, while the per-frame row ignores it because CountingNode::update() does the
    // counting.
    std::function<void(Node*, int* runs)> start;
};

class NodeScheduleTest : public testing::SceneFixture,
                         public testing::WithParamInterface<Schedule> {};

class CountingNode : public Node {
    friend pond::Creator;

public:
    static CountingNode* create(int* runs) { return pond::create<CountingNode>(runs); }
    void update(float) override { ++*runs_; }

private:
    bool init(int* runs) {
        runs_ = runs;
        return Node::init();
    }
    // Not owned; points at a local of the test, which must outlive the node.
    int* runs_ = nullptr;
};

TEST_P(NodeScheduleTest, WaitsWhileTheNodeIsOutOfTheSceneOrPaused) {
    int runs = 0;
    // Runs one frame and tells whether the counter moved. It asks for more than before and not for
    // exactly one more, because the action row repeats every 0.05 s and can count more than once
    // in a 0.1 s frame.
    const auto ranInAFrame = [&] {
        const int before = runs;
        advance(0.1f);
        return runs > before;
    };
    // This reference keeps the node alive while it is out of the scene, both before it joins and
    // between removal and return.
    const pond::RefPtr<Node> node = CountingNode::create(&runs);
    GetParam().start(node.get(), &runs); // before it joins a scene
    EXPECT_FALSE(ranInAFrame());
    scene()->addChild(node.get());
    EXPECT_TRUE(ranInAFrame());
    node->pause();
    EXPECT_FALSE(ranInAFrame());
    // Passing false leaves the node's schedules in place, which the last check needs: they have to
    // go on once the node is back.
    scene()->removeChild(node.get(), false);
    node->resume(); // resumed, but out of the scene
    EXPECT_FALSE(ranInAFrame());
    scene()->addChild(node.get());
    EXPECT_TRUE(ranInAFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NodeScheduleTest,
    testing::Values(Schedule{"per-frame update", [](Node* node, int*) { node->scheduleUpdate(); }},
                    Schedule{"timer",
                             [](Node* node, int* runs) {
                                 node->schedule([runs](float) { ++*runs; }, 0.f, "t");
                             }},
                    Schedule{"action",
                             [](Node* node, int* runs) {
                                 node->runAction(pond::RepeatForever::create(pond::Sequence::create(
                                     {pond::CallFunc::create([runs] { ++*runs; }),
                                      pond::DelayTime::create(0.05f)})));
                             }}),
    casenames::ByMember(&Schedule::name));

TEST_F(NodeTreeTest, NormalizedPositionFollowsALaterParentSizeChange) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    // Set before the parent has its size, so the position must be worked out anew on each resize:
    // 0.5 * 200 = 100 and 0.25 * 100 = 25, then 0.5 * 400 = 200 and 0.25 * 40 = 10.
    child->setNormalizedPosition({0.5f, 0.25f});
    parent->setContentSize({200.f, 100.f});
    EXPECT_TRUE(testing::Near(child->getPosition(), {100.f, 25.f}));
    parent->setContentSize({400.f, 40.f});
    EXPECT_TRUE(testing::Near(child->getPosition(), {200.f, 10.f}));
    child->setPosition({3.f, 4.f});   // a plain position ends the mode
    parent->setContentSize({10.f, 10.f});
    EXPECT_TRUE(testing::Near(child->getPosition(), {3.f, 4.f}));
}

struct ConversionCase {
    const char* what;
    Vec2 anchor;
    float scale;
    float rotation;
    Vec2 nodePoint;
    Vec2 worldPoint;
};

class ConversionTest : public testing::SceneFixture,
                       public testing::WithParamInterface<ConversionCase> {};

// A node point maps to the world by taking off the anchor's offset (anchor * size), scaling,
// rotating, then adding the node's position and the parent's. Those two sum to (110, 60) in every
// row, so that is where the anchor lands. The second check goes the opposite way with the same
// pair of points.
TEST_P(ConversionTest, NodeAndWorldSpacesMapBothWays) {
    const ConversionCase c = GetParam();
    Node* parent = addNode();
    parent->setPosition({100.f, 50.f});
    Node* node = addNode(parent);
    node->setContentSize({40.f, 20.f});
    node->setAnchorPoint(c.anchor);
    node->setPosition({10.f, 10.f});
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    EXPECT_TRUE(testing::Near(node->convertToWorldSpace(c.nodePoint), c.worldPoint)) << c.what;
    EXPECT_TRUE(testing::Near(node->convertToNodeSpace(c.worldPoint), c.nodePoint)) << c.what;
}

// In "scaled about the anchor" the anchor lies at (20, 10), so (40, 20) is (20, 10) away from it,
// doubled to (40, 20), which lands at (150, 80). In "all three" the anchor lies at (20, 0), so
// (30, 0) is 10 to the right, doubled to 20 and turned to point down, which gives (110, 40).
INSTANTIATE_TEST_SUITE_P(Transforms, ConversionTest, testing::Values(
    ConversionCase{"origin anchor", {0.f, 0.f}, 1.f, 0.f, {0.f, 0.f}, {110.f, 60.f}},
    ConversionCase{"centre anchor", {0.5f, 0.5f}, 1.f, 0.f, {20.f, 10.f}, {110.f, 60.f}},
    ConversionCase{"scaled about the anchor", {0.5f, 0.5f}, 2.f, 0.f, {40.f, 20.f}, {150.f, 80.f}},
    // 90 degrees clockwise: the node's +x points down the screen.
    ConversionCase{"rotated clockwise", {0.f, 0.f}, 1.f, 90.f, {10.f, 0.f}, {110.f, 50.f}},
    ConversionCase{"all three", {0.5f, 0.f}, 2.f, 90.f, {30.f, 0.f}, {110.f, 40.f}}),
    casenames::ByMember(&ConversionCase::what));

TEST_F(NodeTreeTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = addNode();
    node->setContentSize({40.f, 20.f});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({100.f, 100.f});
    node->setScale(2.f);
    // Scaling gives 80 by 40, and the centre anchor sits at (100, 100), so the corner is at 100 -
    // 40 = 60 and 100 - 20 = 80.
    EXPECT_TRUE(testing::Near(node->getBoundingBox(), {60.f, 80.f, 80.f, 40.f}));
}

TEST_F(NodeTreeTest, RemovedNodeLivesUntilTheDrain) {
    Node* node = addNode();
    pond::AutoreleasePool::current().drain();   // the parent is its only owner now
    node->retain();   // watch its count without keeping it alive past the check
    // The parent's reference is exchanged for one held by the pool and not simply dropped, so the
    // count stays at 2 and code still using the node in this frame finds it alive.
    node->removeFromParent();
    EXPECT_EQ(node->getReferenceCount(), 2u);   // ours and the pool's
    pond::AutoreleasePool::current().drain();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}

TEST_F(NodeTreeTest, CascadedOpacityMultipliesDownTheTree) {
    Node* parent = addNode();
    parent->setOpacity(128);
    Node* child = addNode(parent);
    child->setOpacity(128);
    // Without the flag the child shows its own 128. The flag belongs to the parent, and once it is
    // set the two multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

} // namespace

namespace {

// Counts how often its node enters a running scene.
class EnterCounter : public pond::Component {
    friend pond::Creator;

public:
    static EnterCounter* create() { return pond::create<EnterCounter>(); }
    void onEnter() override { ++enters; }
    int enters = 0;
};

// Adds a child (with an enter counter) to its owner when the owner enters.
class AddsChildOnEnter : public pond::Component {
    friend pond::Creator;

public:
    static AddsChildOnEnter* create() { return pond::create<AddsChildOnEnter>(); }
    void onEnter() override {
        counter = EnterCounter::create();
        pond::Node* child = pond::Node::create();
        child->addComponent(counter);
        // The child joins while its owner is still entering, so it could be entered twice: once by
        // addChild() and once when the owner goes on to its children.
        getOwner()->addChild(child);
    }
    // Null until onEnter() has run. The component belongs to the child node, so the pointer holds
    // good just as long as that child keeps it.
    EnterCounter* counter = nullptr;
};

// Reports its own destruction through a flag of the test, which must outlive the node.
class Mortal : public pond::Node {
    friend pond::Creator;

public:
    static Mortal* create(bool* died) { return pond::create<Mortal>(died); }
    ~Mortal() override { *died_ = true; }

private:
    bool init(bool* died) {
        died_ = died;
        return Node::init();
    }
    bool* died_ = nullptr;
};

class LifeTest : public testing::SceneFixture {};

TEST_F(LifeTest, AChildAddedByAComponentWhileItsNodeEntersEntersOnce) {
    pond::Node* parent = pond::Node::create();
    auto* adder = AddsChildOnEnter::create();
    parent->addComponent(adder);
    scene()->addChild(parent);
    // An ASSERT, because the next line reads through the pointer and it is set only if onEnter()
    // ran.
    ASSERT_NE(adder->counter, nullptr);
    EXPECT_EQ(adder->counter->enters, 1);   // twice would mean two listeners, two updates
}

TEST_F(LifeTest, AnActionStartedAfterCleanupDoesNotKeepItsNodeAlive) {
    bool died = false;
    Mortal* node = Mortal::create(&died);
    scene()->addChild(node);
    node->removeFromParent();   // cleaned up; only the pool holds it now
    node->runAction(pond::DelayTime::create(10.f));
    // The action would last 10 s, so after 0.1 s it cannot have ended by itself. The node can die
    // in this frame only if the action holds no reference to it.
    advance(0.1f);
    EXPECT_TRUE(died);
}

} // namespace
