/*
 * Derives one uniform scale from the window's height alone, and from that scale the fitted size,
 * the band's edge and the root's transform.
 */
#include "ui/ScreenFit.h"

#include <pond/scene/Director.h>
#include <pond/scene/Node.h>

#include <algorithm>

namespace ui {

float ScreenFitScale(const pond::Size& window) {
    if (window.height <= 0.f) return 1.f;
    return std::min(1.f, window.height / kDesignHeight);
}

pond::Size FittedWindowSize() {
    const pond::Size window = pond::Director::getInstance().getWinSize();
    const float scale = ScreenFitScale(window);
    // A 960 by 480 window has scale 0.75, so it measures 1280 by 640 fitted units.
    return {window.width / scale, window.height / scale};
}

float RunBandStart(const pond::Size& window) {
    return window.height - kRunBandDepth * ScreenFitScale(window);
}

void FitToScreen(pond::Node* root) {
    if (root == nullptr) return;
    root->setScale(ScreenFitScale(pond::Director::getInstance().getWinSize()));
    root->setContentSize(FittedWindowSize());
}

} // namespace ui
