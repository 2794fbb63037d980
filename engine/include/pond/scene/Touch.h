#pragma once

#include "pond/base/Geometry.h"
#include "pond/base/Ref.h"

namespace pond {

// One finger (or the mouse). Locations are in world space of the running scene (the camera
// applied); view locations are in design units with the origin at the bottom left.
class Touch : public Ref {
    friend Creator;

public:
    static Touch* create(int id);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getLocationInView() const { return viewLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }
    float getCurrentForce() const { return force_; }        // 0 where the device reports none
    float getMaxForce() const { return maxForce_; }

    void setTouchInfo(const Vec2& viewLocation, const Vec2& worldLocation, float force,
                      float maxForce);

private:
    Touch() = default;
    bool init(int id) { id_ = id; return true; }

    int id_ = 0;
    bool started_ = false;
    Vec2 viewLocation_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
    float force_ = 0.f;
    float maxForce_ = 0.f;
};

enum class KeyCode {
    None, Back, Enter, Left, Right, Up, Down, Space, P, F11,
};

} // namespace pond
