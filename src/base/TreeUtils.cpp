/*
 * Searches and walks node trees by recursion, and changes a label's text and font. The name search
 * here and the typed ones in the header share one predicate search, which stops at its first
 * match.
 */
#include "base/TreeUtils.h"

#include <pond/base/Log.h>
#include <pond/base/RefPtr.h>

#include <vector>

namespace treeutils::Node {

void ReportMissing(std::string_view document, const std::string& name) {
    pond::logWarning(std::string(document) + ": no node \"" + name + "\" of the right kind");
}

::pond::Node* FindIf(::pond::Node* node, const Predicate& matches) {
    if (node == nullptr) return nullptr;
    for (::pond::Node* child : node->getChildren()) {
        // Testing a child before its subtree makes a parent win over its own descendants, yet a
        // match deep under the first child still beats the second child.
        if (matches(child)) return child;
        if (::pond::Node* found = FindIf(child, matches)) return found;
    }
    return nullptr;
}

::pond::Node* Find(::pond::Node* node, const std::string& name) {
    return FindIf(node, [&name](::pond::Node* candidate) { return candidate->getName() == name; });
}

void Traverse(::pond::Node* node, const std::function<void(::pond::Node*)>& visit) {
    if (node == nullptr) return;
    // Held references keep a child alive while its subtree is visited, even if detached.
    const std::vector<::pond::RefPtr<::pond::Node>> children(node->getChildren().begin(),
                                                             node->getChildren().end());
    for (const auto& child : children)
        Traverse(child.get(), visit);
    // The snapshot holds the children, not `node` itself, so the caller must keep the starting
    // node alive until here.
    visit(node);
}

} // namespace treeutils::Node

namespace treeutils::Label {

void ReloadTTF(::pond::Label* label, const std::string& text, const std::string& fontFilePath) {
    // A null label is ignored, so a failed search result can be passed straight in.
    if (label == nullptr) return;
    label->setString(text);
    ::pond::TTFConfig config = label->getTTFConfig();
    config.fontFilePath = fontFilePath;
    label->setTTFConfig(config);
}

} // namespace treeutils::Label
