#pragma once

namespace game {

// What the frog calls on the "obstacle" component of a box it bumps into from the side.
class IObstacle {
public:
    virtual void hit() = 0;
    virtual ~IObstacle() = default;
};

} // namespace game
