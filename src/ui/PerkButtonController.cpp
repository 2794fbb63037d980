/*
 * Attaches to a button and drives the scale of its picture through the stages of a purchase. The
 * first onEnter finds the owner and its two children; a finished touch then shrinks the picture,
 * cancel() brings it back to the resting scale, and bought() settles it there with particles and
 * ends the reaction to touches. Each picture animation first stops the one before it, so two never
 * pull at the scale together. Pointers that were not found stay null and their part is skipped.
 */
#include "ui/PerkButtonController.h"

#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/Pop.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/particles/ParticleSystem.h>

namespace ui {

namespace {

constexpr float kSeconds = 0.2f;
constexpr float kEaseRate = 2.f;
constexpr float kSelectedScale = 0.75f;
constexpr float kRestingScale = 0.82f;
constexpr const char* kEffects[] = {"particles/perk_buy.plist", "particles/perk_bought.plist"};

} // namespace

PerkButtonController* PerkButtonController::create() {
    return pond::create<PerkButtonController>();
}

bool PerkButtonController::init() {
    if (!Component::init()) return false;
    setName(kName);
    return true;
}

void PerkButtonController::onEnter() {
    Component::onEnter();
    if (button_ != nullptr) return; // entered again after a pause: already wired
    button_ = dynamic_cast<Button*>(getOwner());
    if (button_ == nullptr) return;
    // The listener captures `this`, so the controller has to stay alive for as long as the button
    // can report touches.
    button_->touchEventListeners.push_back(
        [this](pond::Ref* sender, pond::ui::Widget::TouchEventType type) {
            onClicked(sender, type);
        });
    image_ = button_->getChildByName("perk_image");
    highlight_ = button_->getChildByName("perk_highlight");
}

void PerkButtonController::onClicked(pond::Ref*, pond::ui::Widget::TouchEventType event) {
    // Only a touch that ends on the button counts; Began, Moved and Canceled fall through, as does
    // everything after bought().
    if (event == pond::ui::Widget::TouchEventType::Ended && !bought_) animatePerkSelected();
}

void PerkButtonController::animatePerkSelected() {
    if (image_ == nullptr) return;
    image_->stopAllActions();
    image_->runAction(
        pond::EaseOut::create(pond::ScaleTo::create(kSeconds, kSelectedScale), kEaseRate));
}

void PerkButtonController::cancel() {
    animatePerkBuyCancel();
}

void PerkButtonController::animatePerkBuyCancel() {
    if (image_ == nullptr) return;
    image_->stopAllActions();
    image_->runAction(
        pond::EaseIn::create(pond::ScaleTo::create(kSeconds, kRestingScale), kEaseRate));
}

void PerkButtonController::bought() {
    // Set ahead of the null check below, so isBought() is right even when the owner is no Button.
    bought_ = true;
    animatePerkBought();
    SoundPlayer::play("perk_buy");
    if (button_ == nullptr) return;
    button_->clicked.removeAll(); // a taken perk is not offered again, nor priced
    if (pond::Node* price = button_->getChildByName("price_tag")) PopOut(price);
}

void PerkButtonController::animatePerkBought() {
    if (image_ != nullptr) {
        image_->stopAllActions();
        image_->runAction(
            pond::EaseBackOut::create(pond::ScaleTo::create(kSeconds, kRestingScale)));
        for (const char* path : kEffects) {
            pond::ParticleSystem* effect = game::ParticleSystemPool::getInstance().get(path);
            // An effect the pool cannot give is skipped and the other one still plays.
            if (effect == nullptr) continue;
            effect->setPositionType(pond::ParticleSystem::PositionType::Grouped);
            effect->setNormalizedPosition({0.5f, 0.5f});
            effect->resetSystem();
            image_->addChild(effect);
        }
    }
    if (highlight_ != nullptr) {
        // The toggle flips whatever state the highlight is in, so it has to be hidden beforehand
        // for this to reveal it.
        highlight_->runAction(
            pond::Spawn::create(pond::ToggleVisibility::create(),
                                pond::EaseBackOut::create(pond::ScaleTo::create(kSeconds, 1.f))));
    }
}

} // namespace ui
