/*
 * Ties a box to its owner node and keeps the list of colliders it touches. The box is stored
 * relative to the owner's position and moved into world space on request. Contacts are recorded
 * one side at a time, while a counter on the other collider tracks how many lists hold it. List
 * and counter must change together, or the mutual-contact check goes wrong.
 */
#include "game/Collider.h"

#include "game/IPhysicsObject.h"
#include "game/Physics.h"

#include <pond/base/Create.h>
#include <pond/scene/Node.h>

#include <algorithm>

namespace game {

namespace {

// Null when there is no owner or it does not implement the interface; the contact is then recorded
// without a report.
IPhysicsObject* receiverOf(const Collider* collider) {
    return dynamic_cast<IPhysicsObject*>(collider->getOwner());
}

} // namespace

Collider* Collider::create(const pond::Rect& rect) { return pond::create<Collider>(rect); }

// A node 100 wide at scale 0.5 with anchor 0.5 gets a box from -25 to 25.
Collider* Collider::createWithNodeSize(pond::Node* node) {
    const pond::Size size = node->getContentSize();
    const float width = size.width * node->getScaleX();
    const float height = size.height * node->getScaleY();
    const pond::Vec2 anchor = node->getAnchorPoint();
    return create({-width * anchor.x, -height * anchor.y, width, height});
}

// For width 100, anchor 0.5, left 10 and right 20, the box starts at 10 - 50 = -40 and is 70 wide.
Collider* Collider::createWithOffset(pond::Node* node, float left, float right, float top,
                                     float bottom) {
    const pond::Size size = node->getContentSize();
    const pond::Vec2 anchor = node->getAnchorPoint();
    return create({left - size.width * anchor.x, bottom - size.height * anchor.y,
                   std::max(0.f, size.width - left - right),
                   std::max(0.f, size.height - top - bottom)});
}

bool Collider::init(const pond::Rect& rect) {
    if (!Component::init()) return false;
    setName(kName);
    rect_ = rect;
    hearOwnerTransform(); // the stepper re-indexes a kept box when its node moves
    return true;
}

// A node's position is in its parent's space, so the parent does the conversion; without one it is
// already the world position.
pond::Vec2 Collider::getPosition() const {
    const pond::Node* owner = getOwner();
    if (owner == nullptr) return {};
    const pond::Node* parent = owner->getParent();
    return parent ? parent->convertToWorldSpace(owner->getPosition()) : owner->getPosition();
}

void Collider::setPosition(const pond::Vec2& worldPoint) {
    pond::Node* owner = getOwner();
    if (owner == nullptr) return;
    const pond::Node* parent = owner->getParent();
    owner->setPosition(parent ? parent->convertToNodeSpace(worldPoint) : worldPoint);
}

void Collider::move(const pond::Vec2& delta) {
    if (pond::Node* owner = getOwner()) owner->setPosition(owner->getPosition() + delta);
}

// Only the position is added: later scaling or rotation of the owner does not change the box's
// size.
pond::Rect Collider::getBoundingBox() const {
    return {rect_.origin + getPosition(), rect_.size};
}

void Collider::enterCollision(Collider* other) { enter(other); }

void Collider::leaveCollision(Collider* other) { leave(other); }

// The list and counter are updated before the report, so the owner already sees the new contact. A
// repeat changes nothing.
bool Collider::enter(Collider* other) {
    if (lists(other)) return false;
    contacts_.push_back(other);
    ++other->listers_;
    if (IPhysicsObject* receiver = receiverOf(this)) receiver->onCollisionEnter(other);
    return true;
}

bool Collider::leave(Collider* other) {
    const auto it = std::find(contacts_.begin(), contacts_.end(), other);
    if (it == contacts_.end()) return false;
    contacts_.erase(it);
    --other->listers_;
    if (IPhysicsObject* receiver = receiverOf(this)) receiver->onCollisionLeave(other);
    return true;
}

bool Collider::lists(const Collider* other) const {
    return std::find(contacts_.begin(), contacts_.end(), other) != contacts_.end();
}

// Counts the contacts that list this one back. With two listers but only one of them in this list,
// 1 differs from 2 and the answer is false.
bool Collider::contactsAreMutual() const {
    const auto mutual = std::count_if(contacts_.begin(), contacts_.end(),
                                      [&](const Collider* other) { return other->lists(this); });
    return std::size_t(mutual) == listers_;
}

void Collider::leaveAllCollisions() {
    // Reports may change the list; walk a copy of what was touching when this began.
    const std::vector<Collider*> touching = contacts_;
    // A report may release the last other reference to this collider; this one keeps it alive
    // until the loop ends.
    const pond::RefPtr<Collider> keep(this);
    for (Collider* other : touching) {
        if (IPhysicsObject* receiver = receiverOf(this)) receiver->onCollisionLeave(other);
        other->leaveCollision(this);
    }
}

void Collider::forgetContact(Collider* other) {
    const auto it = std::find(contacts_.begin(), contacts_.end(), other);
    if (it == contacts_.end()) return;   // listed at most once
    contacts_.erase(it);
    --other->listers_;
}

void Collider::clearContacts() {
    // The counters are lowered while the list still says whose they are.
    for (Collider* other : contacts_) --other->listers_;
    contacts_.clear();
}

void Collider::onAdd() { ++settingsClock_; }

void Collider::onRemove() {
    if (physics_) physics_->removePhysicsObject(this);
}

void Collider::onOwnerTransformChanged() {
    if (physics_) physics_->ownerMoved(this);
}

// The origin is the lower left corner, so only left and bottom move it. Going through setRect also
// bumps the settings clock.
void CorrectRect(Collider* collider, float left, float right, float top, float bottom) {
    pond::Rect rect = collider->getRect();
    rect.origin.x += left;
    rect.size.width -= left + right;
    rect.origin.y += bottom;
    rect.size.height -= top + bottom;
    collider->setRect(rect);
}

} // namespace game
