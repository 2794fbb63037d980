#pragma once

#include "game/IPhysicsObject.h"

#include <pond/base/RefPtr.h>
#include <pond/scene/Node.h>

#include <vector>

namespace game {

class Collider;

// A trigger box riding with the frog that pulls the coins it touches towards itself until the
// frog picks them up (the magnet perk only makes the box bigger).
class Magnet : public pond::Node, public IPhysicsObject {
    friend pond::Creator;

public:
    static constexpr float kPull = 15.f;   // fraction of the way covered per second

    static Magnet* create();

    void onCollisionEnter(Collider* other) override;
    void onCollisionLeave(Collider*) override {}
    void onEnter() override;
    void update(float dt) override;

    // Held, so that a coin removed meanwhile is never reached through a dead pointer.
    const std::vector<pond::RefPtr<Collider>>& getAttracted() const { return attracted_; }

protected:
    Magnet() = default;

private:
    Collider* ownCollider();
    void dropFinished();

    Collider* collider_ = nullptr;   // its "collider" component
    std::vector<pond::RefPtr<Collider>> attracted_;
};

} // namespace game
