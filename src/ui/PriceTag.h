#pragma once

#include <optional>

namespace pond {
class Label;
class Node;
} // namespace pond

namespace ui {

// A price as the game shows it on a button: the number beside a coin, or, for something free,
// the word for free centred on its own with the coin hidden. Either part may be absent.
void ShowPrice(pond::Label* text, pond::Node* coin, std::optional<int> price);

} // namespace ui
