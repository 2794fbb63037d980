#pragma once

#include <pond/base/Geometry.h>

namespace pond {
class Node;
}

namespace ui {

// Screens are laid out for a design 640 units high. A screen shorter than that (wider than
// 16:9 at the fixed design width) is drawn smaller as a whole, so that the pieces placed from
// its edges keep clear of each other; taller screens (4:3) keep the design size.
inline constexpr float kDesignHeight = 640.f;

// The scale a screen of `window` design units is drawn at: at most 1.
float ScreenFitScale(const pond::Size& window);

// The window's size in the units of a screen drawn at ScreenFitScale.
pond::Size FittedWindowSize();

// Gives `root` the whole window: drawn at ScreenFitScale, with the content size that fills
// the window at that scale.
void FitToScreen(pond::Node* root);

// The run's interface keeps its counters and buttons in a band along the top edge, this deep in
// the units of its fitted screen; the world shows what the frog needs below it.
inline constexpr float kRunBandDepth = 150.f;

// Where that band starts on a screen of `window` design units: its lower edge, as a height
// from the screen's bottom edge.
float RunBandStart(const pond::Size& window);

} // namespace ui
