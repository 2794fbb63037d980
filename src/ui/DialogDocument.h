#pragma once

#include <span>

namespace pond {
class Node;
}

namespace ui {

// Loads the sprite sheets a dialog's document draws from, then builds the document with its
// root covering the window; null when the document cannot be built.
pond::Node* LoadDialogDocument(const char* document, std::span<const char* const> sheets);

} // namespace ui
