#include "game/RemoveOnCollision.h"

#include "game/Collider.h"

#include <pond/base/Create.h>

namespace game {

RemoveOnCollision* RemoveOnCollision::create() { return pond::create<RemoveOnCollision>(); }

void RemoveOnCollision::onCollisionEnter(Collider* other) {
    pond::Node* owner = other->getOwner();
    // Course objects are static; the moving boxes are the frog and what rides with it.
    if (owner == nullptr || other->isDynamic()) return;
    other->setEnabled(false);
    // Alive until the end of the frame: the stepper and other callbacks may still hold it.
    owner->retain();
    owner->autorelease();
    owner->removeFromParent();
}

} // namespace game
