#pragma once

#include <pond/base/Geometry.h>
#include <pond/base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace pond {
class DrawNode;
}

namespace game {

class Collider;

// The run's collision stepper: moves dynamic boxes one axis at a time, stops them against
// solid boxes, and reports every start and end of contact. Contact callbacks may remove
// colliders, even the one being reported; the stepper walks by index and re-checks.
class Physics {
public:
    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    void addPhysicsObject(Collider* collider);
    void removePhysicsObject(Collider* collider);
    bool contains(const Collider* collider) const;
    const std::vector<pond::RefPtr<Collider>>& getObjects() const { return objects_; }

    void update(float dt);                        // every enabled dynamic collider, in order
    void step(Collider* collider, float dt);

private:
    float blockHorizontally(const Collider* mover, const pond::Rect& box, float dx, bool& blocked) const;
    float blockVertically(const Collider* mover, const pond::Rect& box, float dy, bool& blocked) const;
    void updateContacts(Collider* collider, const pond::Rect& box);

    std::vector<pond::RefPtr<Collider>> objects_;
    std::uint64_t removals_ = 0;   // lets a walk tell whether callbacks removed anything
};

} // namespace game
