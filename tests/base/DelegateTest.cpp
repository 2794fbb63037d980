/*
 * Checks a list of callbacks that is called like a function: += adds a listener and returns its
 * id, -= takes one out by id, and a call runs the rest in the order they were added. The listeners
 * log into a vector, so one comparison covers who ran and in which order.
 */
#include "base/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(DelegateTest, IdsGrowFromOneAndAreNeverReused) {
    Delegate<const std::string&, int> delegate;
    std::vector<std::string> calls;
    const auto record = [&calls](const char* who) {
        return [&calls, who](const std::string& key, int value) {
            calls.push_back(who + (":" + key) + std::to_string(value));
        };
    };
    EXPECT_EQ(delegate += record("a"), 1);
    EXPECT_EQ(delegate += record("b"), 2);
    EXPECT_EQ(delegate += record("c"), 3);
    delegate -= 2;
    delegate -= 2;  // already gone
    delegate -= 99; // never registered
    // Only two listeners are left, yet the id is 4: a stale id 2 must not come to name a newer
    // listener.
    EXPECT_EQ(delegate += record("d"), 4);

    delegate("rank", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:rank7", "c:rank7", "d:rank7"}));
}

// A notification works on a snapshot: changes made by listeners take effect at the next one.
TEST(DelegateTest, ListenersMayChangeTheListWhileNotified) {
    Delegate<> delegate;
    std::vector<std::string> calls;
    int selfId = 0;
    int laterId = 0;
    bool added = false;
    selfId = delegate += [&] {
        calls.push_back("self");
        delegate -= selfId;
    };
    delegate += [&] {
        calls.push_back("remover");
        delegate -= laterId;
    };
    laterId = delegate += [&] { calls.push_back("later"); };
    delegate += [&] {
        calls.push_back("adder");
        if (!added) delegate += [&] { calls.push_back("added"); };
        added = true;
    };

    delegate();
    // "later" still runs although "remover" has just removed it, while "added" has to wait for the
    // second call.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "later", "adder"}));
    calls.clear();
    delegate();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "adder", "added"}));
}

} // namespace
