#include "game/Magnet.h"

#include "game/Collider.h"
#include "game/Frogbucks.h"

#include <pond/base/Create.h>

#include <algorithm>

namespace game {

namespace {

Frogbucks* coinOf(const Collider* collider) {
    const pond::Node* owner = collider->getOwner();
    return owner ? dynamic_cast<Frogbucks*>(owner->getComponent(Frogbucks::kName)) : nullptr;
}

} // namespace

Magnet* Magnet::create() { return pond::create<Magnet>(); }

void Magnet::onEnter() {
    Node::onEnter();
    collider_ = dynamic_cast<Collider*>(getComponent(Collider::kName));
}

Collider* Magnet::ownCollider() {
    if (collider_ == nullptr || collider_->getOwner() != this)
        collider_ = dynamic_cast<Collider*>(getComponent(Collider::kName));
    return collider_;
}

void Magnet::onCollisionEnter(Collider* other) {
    if (other->getType() != "collectables" || coinOf(other) == nullptr) return;
    const bool known = std::any_of(attracted_.begin(), attracted_.end(),
                                   [&](const auto& c) { return c.get() == other; });
    if (!known) attracted_.emplace_back(other);
}

void Magnet::dropFinished() {
    // Collected coins, and coins swept away meanwhile (disabled, out of the stepper or off
    // their node): a pooled coin laid again elsewhere must not be dragged back.
    std::erase_if(attracted_, [](const pond::RefPtr<Collider>& coin) {
        const Frogbucks* frogbucks = coinOf(coin.get());
        return frogbucks == nullptr || frogbucks->isCollected() || !coin->isEnabled() ||
               coin->getPhysics() == nullptr;
    });
}

void Magnet::update(float dt) {
    Node::update(dt);
    dropFinished();
    const Collider* self = ownCollider();
    if (attracted_.empty() || self == nullptr) return;
    const pond::Vec2 target = self->getPosition();
    // A long frame must not fling a coin past the frog.
    const float share = std::min(1.f, dt * kPull);
    for (const auto& coin : attracted_) {
        const pond::Vec2 at = coin->getPosition();
        coin->setPosition(at + (target - at) * share);
    }
}

} // namespace game
