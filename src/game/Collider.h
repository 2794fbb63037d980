#pragma once

#include <pond/base/Geometry.h>
#include <pond/scene/Component.h>

#include <cstddef>
#include <cstdint>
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
    void setRect(const pond::Rect& rect) {
        rect_ = rect;
        ++settingsClock_;
    }
    const pond::Rect& getRect() const { return rect_; }
    void setVelocity(const pond::Vec2& v) { velocity_ = v; }
    const pond::Vec2& getVelocity() const { return velocity_; }
    void setAcceleration(const pond::Vec2& a) { acceleration_ = a; }
    const pond::Vec2& getAcceleration() const { return acceleration_; }
    void setDynamic(bool dynamic) {
        dynamic_ = dynamic;
        ++settingsClock_;
    }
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

    void onAdd() override;
    void onRemove() override;
    void onOwnerTransformChanged() override;

protected:
    Collider() = default;
    bool init(const pond::Rect& rect);

private:
    // Contact list changes; true when the list changed (and the owner, if it listens, heard).
    bool enter(Collider* other);
    bool leave(Collider* other);
    void forgetContact(Collider* other);         // without a report
    void clearContacts();                        // without reports
    bool lists(const Collider* other) const;
    bool contactsAreMutual() const;   // every collider listing this one is listed back

    // Bumped whenever a box may change other than by its nodes moving: a new rect, dynamic
    // flag or owner, or a registration. Steppers rebuild what they keep when it moved.
    inline static std::uint64_t settingsClock_ = 0;

    std::string type_;
    pond::Rect rect_;
    pond::Vec2 velocity_;
    pond::Vec2 acceleration_;
    bool dynamic_ = true;
    bool trigger_ = false;
    std::vector<Collider*> contacts_;
    Physics* physics_ = nullptr;
    // How many contact lists hold this collider; never less than the truth (a collider that
    // dies while listing others does not take itself back), so equal means "exactly these".
    std::size_t listers_ = 0;
    std::uint32_t slot_ = 0;   // its place in the stepper's registration order, when built
};

// Shrinks a collider's box by insets (no clamping).
void CorrectRect(Collider* collider, float left, float right, float top, float bottom);

} // namespace game
