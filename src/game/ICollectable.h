#pragma once

namespace game {

// What the frog calls on a touched pick-up's "collectable" component (coins, clocks, houses).
class ICollectable {
public:
    virtual void collect() = 0;
    virtual ~ICollectable() = default;
};

} // namespace game
