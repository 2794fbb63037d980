/*
 * Draws a horizontal track with an optional progress image and a thumb, and turns touches along it
 * into a percentage from 0 to 100. Changes to the track images, nine-slice mode or active insets
 * go through rebuildTrack, which remakes the bar and progress nodes, then through layout and
 * showPercent. Touches enter by the Widget hooks and reach showPercent through percentFromTouch
 * and setPercent. The thumb exists from init onwards, while the bar and progress nodes may be
 * null.
 */
#include "pond/ui/Slider.h"

#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/render/Scale9Sprite.h"
#include "pond/render/Sprite.h"
#include "ui/Renderers.h"

#include <algorithm>

namespace pond::ui {

namespace {
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kThumbZ = -1;
constexpr Color3B kGreyedOut{128, 128, 128};
} // namespace

Slider* Slider::create() {
    return pond::create<Slider>();
}

Slider* Slider::create(const std::string& barFrame, const std::string& thumbFrame) {
    return pond::create<Slider>(barFrame, thumbFrame);
}

bool Slider::init() {
    if (!Widget::init()) return false;
    // Must come before any texture is loaded, since showPercent and hitTest use the thumb without
    // a null check.
    thumbRenderer_ = Sprite::create();
    addChild(thumbRenderer_, kThumbZ);
    setTouchEnabled(true);
    return true;
}

bool Slider::init(const std::string& barFrame, const std::string& thumbFrame) {
    if (!init()) return false;
    loadBarTexture(barFrame);
    loadSlidBallTextureNormal(thumbFrame);
    return true;
}

void Slider::loadBarTexture(const std::string& frameName) {
    barName_ = frameName;
    rebuildTrack();
}

void Slider::loadProgressBarTexture(const std::string& frameName) {
    progressName_ = frameName;
    rebuildTrack();
}

void Slider::loadSlidBallTextureNormal(const std::string& frameName) {
    thumbRenderer_->setSpriteFrame(frameName);
    onEnabledChanged();
}

void Slider::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    rebuildTrack();
}

void Slider::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    if (scale9_) rebuildTrack();
}

// The size is remembered even if layout can't use it yet, so turning on nine-slice mode later
// applies it.
void Slider::setContentSize(const Size& size) {
    customSize_ = size;
    hasCustomSize_ = true;
    layout();
}

void Slider::setPercent(float percent) {
    // A percent of 130 is stored as 100. Setting it here never fires the event callback;
    // percentFromTouch does that.
    const float clamped = std::clamp(percent, 0.f, 100.f);
    if (clamped == percent_) return;
    percent_ = clamped;
    showPercent();
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    // At 0 or 100 percent the thumb is placed on the track's edge and can stick out, so it is
    // tested separately.
    if (Widget::hitTest(worldPoint)) return true;
    if (!thumbRenderer_->getSpriteFrame()) return false;
    const Vec2 local = thumbRenderer_->convertToNodeSpace(worldPoint);
    const Rect thumb{Vec2{}, thumbRenderer_->getContentSize()};
    return thumb.containsPoint(local) && insideClippingAncestors(worldPoint);
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    // The touch callback has already run with Began and saw the old percent.
    percentFromTouch(touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    percentFromTouch(touch);
}

void Slider::onEnabledChanged() {
    const Color3B tint = isEnabled() ? Color3B::white() : kGreyedOut;
    for (Node* renderer : {barRenderer_, progressRenderer_, static_cast<Node*>(thumbRenderer_)})
        if (renderer) renderer->setColor(tint);
}

void Slider::rebuildTrack() {
    detail::replaceChild(this, barRenderer_,
                         detail::makeFrameRenderer(barName_, scale9_, capInsets_), kBarZ);
    progressFrame_ = progressName_.empty()
                         ? nullptr
                         : SpriteFrameCache::getInstance().getSpriteFrameByName(progressName_);
    // An empty name means no progress image and stays silent; only a name that isn't found is
    // logged.
    if (!progressFrame_ && !progressName_.empty())
        logWarning("slider progress image not found: " + progressName_);
    // The plain sprite starts without a frame because showPercent gives it a cropped one.
    Node* progress = nullptr;
    if (progressFrame_ && scale9_)
        progress = Scale9Sprite::createWithSpriteFrame(progressFrame_.get(), capInsets_);
    else if (progressFrame_)
        progress = Sprite::create();
    detail::replaceChild(this, progressRenderer_, progress, kProgressZ);
    // Anchored at the left middle, so the progress grows rightwards from the track's start.
    if (progressRenderer_) progressRenderer_->setAnchorPoint({0.f, 0.5f});
    layout();
    // Newly made nodes need the grey tint again if the slider is disabled.
    onEnabledChanged();
}

void Slider::layout() {
    // A plain bar keeps its natural size: with a 200-wide image, a requested width of 300 still
    // gives 200.
    const bool stretch = hasCustomSize_ && (scale9_ || barRenderer_ == nullptr);
    const Size size = stretch ? customSize_ : detail::naturalSize(barRenderer_);
    // The base version is named because the override would record this as a custom size and call
    // layout again without end.
    Node::setContentSize(size);
    if (barRenderer_) {
        detail::stretchTo(barRenderer_, size);
        barRenderer_->setPosition({size.width * 0.5f, size.height * 0.5f});
    }
    if (progressRenderer_) progressRenderer_->setPosition({0.f, size.height * 0.5f});
    showPercent();
}

void Slider::showPercent() {
    const Size& size = getContentSize();
    const float fraction = percent_ / 100.f;
    thumbRenderer_->setPosition({size.width * fraction, size.height * 0.5f});
    if (progressRenderer_ == nullptr) return;
    progressRenderer_->setVisible(fraction > 0.f);
    if (auto* nine = dynamic_cast<Scale9Sprite*>(progressRenderer_)) {
        // At 40 percent of a 200 by 20 track the nine-slice becomes 80 by 20.
        nine->setPreferredSize({size.width * fraction, size.height});
        return;
    }
    // A plain progress image is cut at the percent; it spans the track when it is as wide.
    auto* sprite = static_cast<Sprite*>(progressRenderer_);
    sprite->setSpriteFrame(fraction > 0.f ? detail::cropFromLeft(progressFrame_.get(), fraction)
                                          : nullptr);
}

void Slider::percentFromTouch(const Touch* touch) {
    const float width = getContentSize().width;
    if (width <= 0.f) return;
    const float before = percent_;
    // On a 200-wide track, x = 50 gives 25 percent; x = -10 gives -5, which is clamped to 0.
    setPercent(convertToNodeSpace(touch->getLocation()).x / width * 100.f);
    // Comparing the stored values keeps a drag beyond either end from repeating the event.
    if (percent_ != before && eventCallback_) {
        // Copied so that the callback may replace eventCallback_ while it runs.
        const EventCallback callback = eventCallback_;
        callback(this, EventType::OnPercentageChanged);
    }
}

} // namespace pond::ui
