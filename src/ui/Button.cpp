#include "ui/Button.h"

#include "ui/Lerp.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/render/Sprite.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr float kMinMaxForce = 0.01f; // below this the screen reports no pressure
constexpr float kHardPressRatio = 0.9f;
constexpr float kPulsePeriod = 1.f;
constexpr float kPulseDepth = 0.03f; // 1 + (1 - cos t) * depth peaks at 1.06
constexpr float kSettleSeconds = 0.1f;
constexpr std::uint8_t kGlowOpacity = 192;
constexpr float kRoundAspect = 1.2f; // the longer side at most this much longer: a round button

} // namespace

Button* Button::create() {
    return pond::create<Button>();
}

bool Button::init() {
    if (!pond::ui::Button::init()) return false;
    loadTextures("", "", "");
    addTouchEventListener(
        [this](pond::Ref* sender, TouchEventType type) { notifyTouchEvent(sender, type); });
    addClickEventListener([this](pond::Ref* sender) { notifyClickedEvent(sender); });
    return true;
}

void Button::notifyTouchEvent(pond::Ref* sender, TouchEventType type) {
    switch (type) {
    case TouchEventType::Began:
        touchBegan(this);
        break;
    case TouchEventType::Moved:
        touchMoved(this);
        break;
    case TouchEventType::Ended:
        touchEnded(this);
        break;
    case TouchEventType::Canceled:
        touchCancelled(this);
        break;
    }
    // A copy: a listener may add listeners while the list is being walked.
    const std::vector<TouchEventListener> listeners = touchEventListeners;
    for (const TouchEventListener& listener : listeners)
        listener(sender, type);
}

void Button::notifyClickedEvent(pond::Ref*) {
    clicked(this);
}

bool Button::onTouchBegan(pond::Touch* touch) {
    // Cleared for each new touch, so a hard press in the last one cannot block this one.
    forcedClick_ = false;
    return pond::ui::Button::onTouchBegan(touch);
}

void Button::onTouchMoved(pond::Touch* touch) {
    const float maxForce = touch->getMaxForce();
    // The minimum is tested before the division, so a screen reporting a maximum of 0 never
    // divides by it. With a maximum of 2, the press counts once the force passes 1.8.
    if (!forcedClick_ && maxForce > kMinMaxForce &&
        touch->getCurrentForce() / maxForce > kHardPressRatio) {
        forcedClick_ = true;
        forcedClicked(this);
    }
    pond::ui::Button::onTouchMoved(touch);
}

void Button::onTouchEnded(pond::Touch* touch) {
    // Without the highlight the widget reports the release as cancelled: a hard press is not
    // also an ordinary click.
    if (forcedClick_) setHighlighted(false);
    pond::ui::Button::onTouchEnded(touch);
}

void Button::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // Pulse and settle share this tag, so whichever is running stops here and two actions never
    // drive the scale at once.
    stopActionByTag(kSelectionActionTag);
    if (selected)
        select();
    else
        deselect();
}

void Button::select() {
    auto* pulse = pond::RepeatForever::create(Lerp::create(
        0.f, 2.f * std::numbers::pi_v<float>,
        [this](float t) { setScale(1.f + (1.f - std::cos(t)) * kPulseDepth); }, kPulsePeriod));
    pulse->setTag(kSelectionActionTag);
    runAction(pulse);

    // The glow follows the button's outline: a button about as high as it is wide is round.
    const pond::Size size = getContentSize();
    const bool round =
        size.width > 0.f && size.height > 0.f &&
        std::max(size.width, size.height) <= kRoundAspect * std::min(size.width, size.height);
    pond::Sprite* glow =
        pond::Sprite::createWithSpriteFrameName(round ? kRoundGlowFrame : kGlowFrame);
    const pond::Size glowSize = glow->getContentSize();
    glow->setBlendFunc(pond::BlendFunc::additive());
    glow->setAnchorPoint({0.f, 0.f});
    if (glowSize.width > 0.f && glowSize.height > 0.f) // a missing frame stays empty
        glow->setScale(size.width / glowSize.width, size.height / glowSize.height);
    glow->setOpacity(kGlowOpacity);
    glow->setName(kGlowName);
    addChild(glow);
}

void Button::deselect() {
    pond::Action* settle = pond::ScaleTo::create(kSettleSeconds, 1.f);
    settle->setTag(kSelectionActionTag);
    runAction(settle);
    removeChildByName(kGlowName);
}

} // namespace ui
