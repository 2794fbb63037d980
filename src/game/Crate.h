#pragma once

#include "game/IObstacle.h"

#include <pond/scene/Component.h>

#include <functional>

namespace pond {
class Sprite;
}

namespace game {

// A crate on the frog's path: a side hit stops the run for a moment and breaks it, and the
// broken crate no longer blocks.
class Crate : public pond::Component, public IObstacle {
    friend pond::Creator;

public:
    static constexpr const char* kName = "obstacle";
    using Listener = std::function<void(Crate*)>;

    static Crate* create(Listener listener = {});

    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool isIntact() const { return intact_; }

    void hit() override;
    void onEnter() override;

protected:
    Crate() = default;
    bool init(Listener listener);

private:
    void shatter(pond::Sprite* crate) const;

    Listener listener_;
    bool intact_ = true;
    pond::Sprite* crate_ = nullptr;   // the owner, when it is a sprite
};

} // namespace game
