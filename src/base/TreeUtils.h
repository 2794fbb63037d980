#pragma once

#include <pond/render/Label.h>
#include <pond/scene/Node.h>

#include <functional>
#include <string>
#include <string_view>

// Finding nodes by name and walking trees built from scene documents (every screen wires
// itself to its document this way), and re-fonting labels after a change of language.
namespace treeutils::Node {

using Predicate = std::function<bool(::pond::Node*)>;

// First descendant of `node` (itself excluded), depth first, pre-order, that `matches`; or null.
::pond::Node* FindIf(::pond::Node* node, const Predicate& matches);

// First descendant named exactly `name`, or null.
::pond::Node* Find(::pond::Node* node, const std::string& name);

// First descendant named `name` that is a T; a namesake of another class does not stop the search.
template <class T> T* Find(::pond::Node* node, const std::string& name) {
    return static_cast<T*>(FindIf(node, [&name](::pond::Node* candidate) {
        return candidate->getName() == name && dynamic_cast<T*>(candidate) != nullptr;
    }));
}

// Says, in one line on stderr, that `document` lacks the node `name` of the kind its code needs.
void ReportMissing(std::string_view document, const std::string& name);

// A node of a scene document that its code needs: the first descendant of `root` named `name`
// that is a T. When `root` is null or has none, null, and ReportMissing says so.
template <class T = ::pond::Node>
T* Require(::pond::Node* root, const std::string& name, std::string_view document) {
    T* const found = root ? Find<T>(root, name) : nullptr;
    if (found == nullptr) ReportMissing(document, name);
    return found;
}

// First descendant that is a T, whatever its name.
template <class T> T* Find(::pond::Node* node) {
    return static_cast<T*>(FindIf(
        node, [](::pond::Node* candidate) { return dynamic_cast<T*>(candidate) != nullptr; }));
}

// Post-order: every descendant before its parent, `node` itself last. The children are
// visited from a snapshot, so `visit` may detach the node it is given.
void Traverse(::pond::Node* node, const std::function<void(::pond::Node*)>& visit);

} // namespace treeutils::Node

namespace treeutils::Label {

// Sets the text, then re-applies the label's own TTF configuration with only the font file
// replaced: size, glyph settings and outline stay as they were.
void ReloadTTF(::pond::Label* label, const std::string& text, const std::string& fontFilePath);

} // namespace treeutils::Label
