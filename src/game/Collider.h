#pragma once

#include <pond/base/Geometry.h>
#include <pond/scene/Component.h>

#include <string>
#include <vector>

namespace pond {
class Node;
}

namespace game {

class Physics;

// An axis-aligned box attached to a node, moved and blocked by the run's Physics, which keeps
// the set of boxes it touches and reports each start and end of contact to the owner.
class Collider : public pond::Component {
    friend pond::Creator;
    friend class Physics;

public:
    static constexpr const char* kName = "collider";

    static Collider* create(const pond::Rect& rect);
    // The node's scaled content around its anchor.
    static Collider* createWithNodeSize(pond::Node* node);
    // The node's unscaled content shrunk by insets; never negative.
    static Collider* createWithOffset(pond::Node* node, float left, float right, float top,
                                      float bottom);

    void setType(const std::string& type) { type_ = type; }
    const std::string& getType() const { return type_; }
    void setRect(const pond::Rect& rect) { rect_ = rect; }
    const pond::Rect& getRect() const { return rect_; }
    void setVelocity(const pond::Vec2& v) { velocity_ = v; }
    const pond::Vec2& getVelocity() const { return velocity_; }
    void setAcceleration(const pond::Vec2& a) { acceleration_ = a; }
    const pond::Vec2& getAcceleration() const { return acceleration_; }
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    bool isDynamic() const { return dynamic_; }
    void setTrigger(bool trigger) { trigger_ = trigger; }
    bool isTrigger() const { return trigger_; }
    const std::vector<Collider*>& getContacts() const { return contacts_; }
    Physics* getPhysics() const { return physics_; }

    pond::Vec2 getPosition() const;                  // the owner's world position
    void setPosition(const pond::Vec2& worldPoint);
    void move(const pond::Vec2& delta);              // in the parent's space
    pond::Rect getBoundingBox() const;               // the box in world space

    void enterCollision(Collider* other);
    void leaveCollision(Collider* other);
    void leaveAllCollisions();

    void onRemove() override;

protected:
    Collider() = default;
    bool init(const pond::Rect& rect);

private:
    void forgetContact(const Collider* other);   // without a report

    std::string type_;
    pond::Rect rect_;
    pond::Vec2 velocity_;
    pond::Vec2 acceleration_;
    bool dynamic_ = true;
    bool trigger_ = false;
    std::vector<Collider*> contacts_;
    Physics* physics_ = nullptr;
};

// Shrinks a collider's box by insets (no clamping).
void CorrectRect(Collider* collider, float left, float right, float top, float bottom);

} // namespace game
