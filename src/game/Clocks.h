#pragma once

#include "game/ICollectable.h"

#include <pond/scene/Component.h>

#include <functional>

namespace game {

// A clock: disappears with a tick when collected; the run adds time for it.
class Clocks : public pond::Component, public ICollectable {
    friend pond::Creator;

public:
    static constexpr const char* kName = "collectable";
    using Listener = std::function<void(Clocks*)>;

    static Clocks* create(Listener listener = {});

    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool isCollected() const { return collected_; }

    void collect() override;

protected:
    Clocks() = default;
    bool init(Listener listener);

private:
    Listener listener_;
    bool collected_ = false;
};

} // namespace game
