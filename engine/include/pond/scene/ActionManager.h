#pragma once

#include "pond/base/RefPtr.h"
#include "pond/scene/Action.h"
#include "pond/scene/Node.h"

#include <vector>

namespace pond {

class Action;
class Node;

// Steps every running action once per frame (it does not keep nodes alive); an action may stop
// others (or itself) from its own update: the manager walks a snapshot and skips what was removed.
// A node's actions wait while it does not run its schedules (Node::runsSchedules).
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);          // the first with the tag
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Drops a dying node's actions without stopping them (there is no node left to stop on).
    void forgetTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;   // not owned: a node that dies takes its actions with it
        bool paused = false;      // added paused, for good
        bool alive = true;
    };
    void purge();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace pond
