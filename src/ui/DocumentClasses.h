#pragma once

#include <string>

namespace pond {
class Node;
}

namespace ui {

// Registers every class a scene document of the game can name (the engine's nodes and widgets,
// the game's buttons, layouts and components, parents first) with the class registry; later
// calls do nothing. The game's document loaders call it, so only code that builds documents
// straight through the loader in documents/ needs to.
void RegisterDocumentClasses();

// Reads a scene document of the game through the search paths and builds it, its classes
// registered first; null when it cannot be built. The root is autoreleased.
pond::Node* LoadDocument(const std::string& file);

} // namespace ui
