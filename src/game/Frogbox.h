#pragma once

#include "game/ICollectable.h"

#include <pond/scene/Component.h>

#include <functional>

namespace pond {
class Sprite;
}

namespace game {

// A frog house: touching it frees the caged frog, which leaps out and away; the house is
// left empty.
class Frogbox : public pond::Component, public ICollectable {
    friend pond::Creator;

public:
    static constexpr const char* kName = "collectable";
    using Listener = std::function<void(Frogbox*)>;

    static Frogbox* create(Listener listener = {});

    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool isRescued() const { return rescued_; }

    void collect() override;
    void onAdd() override;

protected:
    Frogbox() = default;
    bool init(Listener listener);

private:
    void releaseFrog(pond::Node* house) const;
    void burst(pond::Node* house) const;

    Listener listener_;
    bool rescued_ = false;
    pond::Sprite* house_ = nullptr;   // the owner, when it is a sprite
};

} // namespace game
