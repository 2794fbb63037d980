#pragma once

namespace game {

class Collider;

// Implemented by nodes that want to hear when their collider starts or stops touching another.
class IPhysicsObject {
public:
    virtual void onCollisionEnter(Collider* other) = 0;
    virtual void onCollisionLeave(Collider* other) = 0;

protected:
    ~IPhysicsObject() = default;
};

} // namespace game
