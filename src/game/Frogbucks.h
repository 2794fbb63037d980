#pragma once

#include "game/ICollectable.h"

#include <pond/scene/Component.h>

#include <functional>

namespace game {

// A coin: vanishes with a sound and a sparkle when collected. Coins are pooled by the run, so
// one that enters the scene again is visible and collectable again.
class Frogbucks : public pond::Component, public ICollectable {
    friend pond::Creator;

public:
    static constexpr const char* kName = "collectable";
    using Listener = std::function<void(Frogbucks*)>;

    static Frogbucks* create(Listener listener = {});

    void setListener(Listener listener) { listener_ = std::move(listener); }
    bool isCollected() const { return collected_; }

    void collect() override;
    void onEnter() override;

protected:
    Frogbucks() = default;
    bool init(Listener listener);

private:
    Listener listener_;
    bool collected_ = false;
};

} // namespace game
