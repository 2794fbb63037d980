#pragma once

#include "base/TreeUtils.h"

#include <pond/scene/Node.h>

namespace testing {

// The first dialog of kind T open anywhere under `root` (its component on a node), or null.
template <class T> T* FindDialog(pond::Node* root) {
    T* found = nullptr;
    if (root == nullptr) return nullptr;
    treeutils::Node::Traverse(root, [&found](pond::Node* node) {
        if (found == nullptr) found = node->getComponent<T>();
    });
    return found;
}

} // namespace testing
