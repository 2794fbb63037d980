#pragma once

#include "game/IPhysicsObject.h"

#include <pond/scene/Node.h>

namespace game {

class Collider;

// The sweeper: a trigger box trailing far behind the frog that deletes every course object it
// touches, so passed patterns leave the scene and the stepper.
class RemoveOnCollision : public pond::Node, public IPhysicsObject {
    friend pond::Creator;

public:
    static RemoveOnCollision* create();

    void onCollisionEnter(Collider* other) override;
    void onCollisionLeave(Collider*) override {}

protected:
    RemoveOnCollision() = default;
};

} // namespace game
