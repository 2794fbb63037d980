/*
 * Sends touches, keys, custom events and posts from other threads through the engine and checks
 * who hears them and in what order. Touch listeners append to a shared log, so one comparison
 * covers both the receivers and their order. Scene graph listeners are asked from the top-most
 * node down, with fixed priorities running before or after them. A touch's end goes to the
 * listeners whose onTouchBegan returned true. Posted callbacks wait in the main thread queue until
 * the next frame.
 */
#include "testing/SceneFixture.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/scene/EventDispatcher.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using pond::EventDispatcher;
using pond::EventListenerKeyboard;
using pond::EventListenerTouchOneByOne;
using pond::Node;
using Phase = pond::EventDispatcher::TouchPhase;

class EventsTest : public testing::SceneFixture {
protected:
    // Registers a touch listener for node that logs under the given name. The claim value is what
    // onTouchBegan returns, and so decides whether the listener hears the touch end; swallow keeps
    // a claimed touch from the listeners below.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Capturing by value copies the string behind name, which may be a temporary that is gone
        // before the touch arrives.
        listener->onTouchBegan = [=, this](pond::Touch*, pond::Event*) {
            log.push_back(name + " began");
            return claim;
        };
        listener->onTouchEnded = [=, this](pond::Touch*, pond::Event*) { log.push_back(name + " ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
    std::vector<std::string> log;
};

TEST_F(EventsTest, TouchesReachTheTopMostNodeFirstAndStopAtASwallower) {
    Node* below = addNode();
    Node* above = addNode();           // added later: drawn above
    Node* front = addNode(below);
    front->setLocalZOrder(5);          // above its parent, still below `above`
    listen(below, "below", true, false);
    listen(front, "front", true, false);
    listen(above, "above", true, true);
    tap({10.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"above began", "above ended"}));

    log.clear();
    above->setLocalZOrder(-1);         // now drawn first: last to hear
    tap({10.f, 10.f});
    // The listener on above still swallows, but it is now last in line, so there is nobody left to
    // keep the touch from.
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "below began", "above began",
                                             "front ended", "below ended", "above ended"}));
}

TEST_F(EventsTest, OnlyListenersThatClaimedTheTouchHearItsEnd) {
    listen(addNode(), "declines", false, false);
    listen(addNode(), "claims", true, false);
    tap({0.f, 0.f});
    // The node added last lies on top, so "claims" is asked before "declines" although it was set
    // up second.
    EXPECT_EQ(log, (std::vector<std::string>{"claims began", "declines began", "claims ended"}));
}

TEST_F(EventsTest, PausedOrDetachedNodesHearNothing) {
    Node* paused = addNode();
    listen(paused, "paused", true, false);
    paused->pause();
    // Never added to the scene, so its listener is registered but must stay silent.
    Node* detached = Node::create();
    listen(detached, "detached", true, false);
    tap({0.f, 0.f});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, FixedPriorityListenersRunAroundTheSceneGraph) {
    listen(addNode(), "node", true, false);
    auto* early = EventListenerTouchOneByOne::create();
    early->onTouchBegan = [this](pond::Touch*, pond::Event*) { log.push_back("early"); return false; };
    // Negative priorities run before the scene graph's listeners and positive ones after them,
    // which gives the order -10, node, 10.
    dispatcher().addEventListenerWithFixedPriority(early, -10);
    auto* late = EventListenerTouchOneByOne::create();
    late->onTouchBegan = [this](pond::Touch*, pond::Event*) { log.push_back("late"); return false; };
    dispatcher().addEventListenerWithFixedPriority(late, 10);
    // Sends the first phase alone, so no "ended" entry can follow in the log even though the
    // node's listener claims the touch.
    touch(Phase::Began, {0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"early", "node began", "late"}));
}

TEST_F(EventsTest, AConsumedKeyReachesNoLaterListener) {
    Node* lower = addNode();
    Node* upper = addNode();
    for (auto [node, name, consume] : {std::tuple{lower, "lower", false}, std::tuple{upper, "upper", true}}) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [=, this](pond::KeyCode key, pond::Event* event) {
            if (key == pond::KeyCode::Back) log.push_back(name);
            // Just upper consumes the key. It was added later and so hears the key first, which
            // leaves nothing for lower to log.
            if (consume) event->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }
    key(pond::KeyCode::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"upper"}));
}

TEST_F(EventsTest, CustomEventsReachListenersOfTheirNameWithTheirData) {
    int received = 0;
    int other = 0;
    dispatcher().addCustomEventListener("system_pause", [&](pond::EventCustom* event) {
        // The first dispatch carries 41 and the second has no data and counts as 1, so received
        // becomes 41 + 1 = 42.
        received += event->getUserData() ? *static_cast<int*>(event->getUserData()) : 1;
    });
    dispatcher().addCustomEventListener("other", [&](pond::EventCustom*) { ++other; });
    int payload = 41;
    dispatcher().dispatchCustomEvent("system_pause", &payload);
    dispatcher().dispatchCustomEvent("system_pause");
    EXPECT_EQ(received, 42);
    EXPECT_EQ(other, 0);
    dispatcher().removeCustomEventListeners("system_pause");
    dispatcher().dispatchCustomEvent("system_pause");
    EXPECT_EQ(received, 42);
}

TEST_F(EventsTest, ANodeRemovedByItsOwnCallbackSurvivesTheCallback) {
    Node* node = addNode();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](pond::Touch*, pond::Event*) {
        node->removeFromParent();
        node->setName("still usable");   // would be a use after free if it died at removal
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    node->retain();
    touch(Phase::Began, {0.f, 0.f});
    EXPECT_EQ(node->getName(), "still usable");
    // The node has no other listener in this test, so a count of zero shows that its removal took
    // the listener out of the dispatcher as well.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);   // cleanup removed its listener
    node->release();
    pond::AutoreleasePool::current().drain();
}

TEST_F(EventsTest, NoNewTouchesDuringAFade) {
    listen(scene(), "old scene", true, false);
    director().replaceSceneWithFade(pond::Scene::create(), 0.4f);
    // No frame passes between the start of the fade and the tap, so the touch falls inside the
    // fade.
    tap({0.f, 0.f});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, PostsFromManyThreadsArriveInOrderOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPosts = 200;
    // One list for each thread, because posting order is fixed within a thread but not between
    // threads. The workers just post; the lists are filled when the callbacks run in advance().
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                director().getMainThreadQueue().post([&, t, i] { seen[t].push_back(i); });
        });
    // Joining first makes sure that all 4 * 200 = 800 posts are queued before the single frame
    // that has to run them.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(seen[0].empty());   // nothing runs before the next frame
    advance(1.f / 60.f);
    for (int t = 0; t < kThreads; ++t) {
        // An ASSERT, because the loop below indexes seen[t] up to kPosts and must not run on a
        // shorter list.
        ASSERT_EQ(seen[t].size(), std::size_t(kPosts));
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

} // namespace
