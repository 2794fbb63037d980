#pragma once

#include "pond/base/Geometry.h"
#include "pond/render/SpriteFrame.h"
#include "pond/scene/Node.h"

#include <string>

namespace pond::detail {

// The picture nodes widgets draw with: a plain sprite, or a nine-slice one that stretches.

// A sprite (or nine-slice sprite) of a cached frame, anchored at its centre; null for an empty
// name, and null with one warning when the frame is missing.
Node* makeFrameRenderer(const std::string& frameName, bool scale9, const Rect& capInsets);
// The picture's own size (the nine-slice one's original size), zero for null.
Size naturalSize(const Node* renderer);
// Stretches a nine-slice renderer to `size`; plain sprites keep their picture's size.
void stretchTo(Node* renderer, const Size& size);
// Swaps `slot` (a child of `owner` or null) for `replacement`, which joins at `z`.
void replaceChild(Node* owner, Node*& slot, Node* replacement, int z);

// The left `fraction` (0..1) of a frame's picture, as a new untrimmed frame of the same
// texture; rotated frames are cut along their turned footprint.
SpriteFrame* cropFromLeft(const SpriteFrame* frame, float fraction);

} // namespace pond::detail
