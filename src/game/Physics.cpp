#include "game/Physics.h"

#include "game/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();   // 1.1920929e-7

pond::Rect shifted(const pond::Rect& box, float dx, float dy) {
    return {box.origin.x + dx, box.origin.y + dy, box.size.width, box.size.height};
}

bool solid(const Collider* other, const Collider* mover) {
    return other != mover && other->isEnabled() && !other->isTrigger();
}

} // namespace

Physics::~Physics() {
    // Colliders may outlive the stepper (scene teardown): they must not reach it afterwards.
    for (const auto& collider : objects_) collider->physics_ = nullptr;
}

bool Physics::contains(const Collider* collider) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const auto& c) { return c.get() == collider; });
}

void Physics::addPhysicsObject(Collider* collider) {
    if (collider == nullptr || contains(collider)) return;
    objects_.emplace_back(collider);
    collider->physics_ = this;
}

void Physics::removePhysicsObject(Collider* collider) {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [&](const auto& c) { return c.get() == collider; });
    if (it == objects_.end()) return;
    const pond::RefPtr<Collider> keep = *it;
    objects_.erase(it);
    ++removals_;
    collider->physics_ = nullptr;
    collider->leaveAllCollisions();
    // A callback may have removed this collider in the middle of an enter report, before the
    // other side listed it: no registered collider may keep pointing at it.
    for (const auto& other : objects_) other->forgetContact(collider);
    collider->contacts_.clear();
    // Valid until the end of the frame, for the stepper and callbacks still holding it.
    collider->retain();
    collider->autorelease();
}

void Physics::update(float dt) {
    // Only dynamic boxes move; take them first, since stepping one may remove others.
    std::vector<pond::RefPtr<Collider>> movers;
    for (const auto& collider : objects_)
        if (collider->isEnabled() && collider->isDynamic()) movers.push_back(collider);
    for (const auto& collider : movers)
        if (collider->physics_ == this && collider->isEnabled()) step(collider.get(), dt);
}

float Physics::blockHorizontally(const Collider* mover, const pond::Rect& box, float dx,
                                 bool& blocked) const {
    const pond::Rect target = shifted(box, dx, 0.f);
    for (const auto& other : objects_) {
        if (!solid(other.get(), mover)) continue;
        const pond::Rect o = other->getBoundingBox();
        if (!target.intersectsRect(o)) continue;
        if (target.getMinY() >= o.getMaxY() || target.getMaxY() <= o.getMinY()) continue;
        dx = dx > 0.f ? std::min(dx, o.getMinX() - box.getMaxX())
                      : std::max(dx, o.getMaxX() - box.getMinX());
        blocked = true;
    }
    return dx;
}

float Physics::blockVertically(const Collider* mover, const pond::Rect& box, float dy,
                               bool& blocked) const {
    const pond::Rect target = shifted(box, 0.f, dy);
    for (const auto& other : objects_) {
        if (!solid(other.get(), mover)) continue;
        const pond::Rect o = other->getBoundingBox();
        if (!target.intersectsRect(o)) continue;
        if (target.getMinX() >= o.getMaxX() || target.getMaxX() <= o.getMinX()) continue;
        dy = dy > 0.f ? std::min(dy, o.getMinY() - box.getMaxY())
                      : std::max(dy, o.getMaxY() - box.getMinY());
        blocked = true;
    }
    return dy;
}

void Physics::step(Collider* collider, float dt) {
    const pond::RefPtr<Collider> keep(collider);
    pond::Vec2 velocity = collider->getVelocity() + collider->getAcceleration() * dt;
    float dx = velocity.x * dt;
    float dy = velocity.y * dt;
    pond::Rect box = collider->getBoundingBox();
    if (collider->isTrigger()) {
        // A trigger tests its contacts where it was before the move.
        collider->move({dx, dy});
        collider->setVelocity(velocity);
        updateContacts(collider, box);
        return;
    }
    if (std::fabs(dx) <= kEpsilon) {
        dx = 0.f;
    } else {
        bool blocked = false;
        dx = blockHorizontally(collider, box, dx, blocked);
        if (blocked) velocity.x = 0.f;
        box = shifted(box, dx, 0.f);
    }
    if (std::fabs(dy) <= kEpsilon) {
        dy = 0.f;
    } else {
        bool blocked = false;
        dy = blockVertically(collider, box, dy, blocked);
        if (blocked) velocity.y = 0.f;
        box = shifted(box, 0.f, dy);
    }
    collider->move({dx, dy});
    collider->setVelocity(velocity);
    updateContacts(collider, box);
}

void Physics::updateContacts(Collider* collider, const pond::Rect& box) {
    // Callbacks may remove colliders (this one included). Removed colliders stay alive until
    // the end of the frame, so a plain snapshot is safe; once a removal happened, each later
    // entry is checked again before it is reported.
    std::vector<Collider*> snapshot;
    snapshot.reserve(objects_.size());
    for (const auto& other : objects_) snapshot.push_back(other.get());
    const std::uint64_t removalsAtStart = removals_;
    for (Collider* other : snapshot) {
        if (collider->physics_ != this) break;   // a callback removed the mover itself
        if (other == collider || !other->isEnabled()) continue;
        if (removals_ != removalsAtStart && other->physics_ != this) continue;
        if (box.intersectsRect(other->getBoundingBox())) {
            collider->enterCollision(other);
            if (other->physics_ == this && collider->physics_ == this) other->enterCollision(collider);
        } else {
            collider->leaveCollision(other);
            if (other->physics_ == this) other->leaveCollision(collider);
        }
    }
}

} // namespace game
