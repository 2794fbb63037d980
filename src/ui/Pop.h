#pragma once

#include <functional>

namespace pond {
class FiniteTimeAction;
class Node;
} // namespace pond

namespace ui {

// The pop used by overlays that come and go while their screen stays: a node shows up at once
// and grows from half size to full while fading in, or shrinks back to half while fading out
// and then hides.
inline constexpr float kPopSeconds = 0.2f;
inline constexpr float kPopHiddenScale = 0.5f;

// The growth of a pop-in and of a dialog's appearance (Dialog::Appear): to full size over
// kPopSeconds, eased in at `scaleEaseRate` when above 1, fading in too when `fade`.
pond::FiniteTimeAction* GrowAction(float scaleEaseRate, bool fade);
// Makes `node` visible and grows it in from wherever it is now.
void PopIn(pond::Node* node);
// Shrinks and fades `node` out, hides it, then calls `then` (when set).
void PopOut(pond::Node* node, std::function<void()> then = {});
// The hidden state PopIn starts from: invisible, half size, transparent.
void SetPoppedOut(pond::Node* node);

} // namespace ui
