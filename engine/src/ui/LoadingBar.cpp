/*
 * Shows progress by cropping an image from the right, so its left part stays in place as the
 * percentage changes. The widget keeps the full image's size whatever the percentage, and both a
 * new image and a new percentage end in showPercent().
 */
#include "pond/ui/LoadingBar.h"

#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/render/Sprite.h"
#include "ui/Renderers.h"

#include <algorithm>

namespace pond::ui {

LoadingBar* LoadingBar::create() {
    return pond::create<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& frameName, float percent) {
    return pond::create<LoadingBar>(frameName, percent);
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    barRenderer_ = Sprite::create();
    // Anchored at the lower left, so a narrower crop keeps its left edge still.
    barRenderer_->setAnchorPoint({0.f, 0.f});
    addChild(barRenderer_, -1);
    return true;
}

bool LoadingBar::init(const std::string& frameName, float percent) {
    if (!init()) return false;
    // Stored directly, since loadTexture() draws the bar anyway.
    percent_ = std::clamp(percent, 0.f, 100.f);
    loadTexture(frameName);
    return true;
}

void LoadingBar::loadTexture(const std::string& frameName) {
    frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame_ && !frameName.empty()) logWarning("loading bar image not found: " + frameName);
    setContentSize(frame_ ? frame_->getRect().size : Size{});
    showPercent();
}

void LoadingBar::setPercent(float percent) {
    const float clamped = std::clamp(percent, 0.f, 100.f);
    // An unchanged value returns early and spares the creation of another cropped frame.
    if (clamped == percent_) return;
    percent_ = clamped;
    showPercent();
}

void LoadingBar::showPercent() {
    // The bar is cut, not squeezed: the drawn part keeps the image's scale.
    const bool shows = frame_ && percent_ > 0.f;
    barRenderer_->setVisible(shows);
    // A 200 wide image at 25 percent gets a frame 50 wide.
    barRenderer_->setSpriteFrame(shows ? detail::cropFromLeft(frame_.get(), percent_ / 100.f)
                                       : nullptr);
}

} // namespace pond::ui
