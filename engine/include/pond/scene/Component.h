#pragma once

#include "pond/base/Ref.h"

#include <string>

namespace pond {

class Node;

// Behaviour attached to a node: hears the owner's enter and exit and gets a per-frame update.
class Component : public Ref {
    friend Creator;
    friend class Node;

public:
    static Component* create();

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }

    virtual void onAdd() {}      // just attached to its owner
    virtual void onRemove() {}   // just detached
    virtual void onEnter() {}    // owner entered a running scene
    virtual void onExit() {}     // owner left it
    virtual void update(float /*dt*/) {}
    // The owner's transform changed (any change that gives it a newer transform stamp: its
    // position, anchor, size, scale, rotation or parent); heard only by components that asked
    // with hearOwnerTransform(), enabled or not. A change of an ancestor is not told. It must not
    // change the owner's components.
    virtual void onOwnerTransformChanged() {}

protected:
    Component() = default;
    virtual bool init() { return true; }
    // Asks for onOwnerTransformChanged(); before the component is attached (in init).
    void hearOwnerTransform();

private:
    Node* owner_ = nullptr;   // not retained: the owner retains the component
    std::string name_;
    bool enabled_ = true;
    bool hearsOwnerTransform_ = false;
};

} // namespace pond
