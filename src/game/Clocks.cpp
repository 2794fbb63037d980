/*
 * Collects a clock once: it plays the sound, hides the owner node and tells the listener.
 */
#include "game/Clocks.h"

#include "sound/SoundPlayer.h"

#include <pond/base/Create.h>
#include <pond/scene/Node.h>

namespace game {

Clocks* Clocks::create(Listener listener) { return pond::create<Clocks>(std::move(listener)); }

bool Clocks::init(Listener listener) {
    if (!Component::init()) return false;
    setName(kName);
    listener_ = std::move(listener);
    return true;
}

void Clocks::collect() {
    if (collected_) return;
    SoundPlayer::play("timepick");
    if (pond::Node* clock = getOwner()) clock->setVisible(false);
    // Set before the listener runs, so a nested collect() returns at once.
    collected_ = true;
    if (listener_) listener_(this);
}

} // namespace game
