/*
 * Makes a coin that counts once per stay in the scene: collect() hides the coin instead of
 * removing it, and onEnter() shows it again and makes it collectable, so a node can be used
 * repeatedly.
 */
#include "game/Frogbucks.h"

#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"

#include <pond/base/Create.h>
#include <pond/base/Random.h>
#include <pond/scene/Node.h>

#include <fmt/format.h>

namespace game {

Frogbucks* Frogbucks::create(Listener listener) { return pond::create<Frogbucks>(std::move(listener)); }

bool Frogbucks::init(Listener listener) {
    if (!Component::init()) return false;
    setName(kName);
    listener_ = std::move(listener);
    return true;
}

void Frogbucks::onEnter() {
    collected_ = false;
    if (pond::Node* coin = getOwner()) coin->setOpacity(255);
}

void Frogbucks::collect() {
    if (collected_) return;
    // Set before the listener runs, so a repeated call from there returns at once.
    collected_ = true;
    SoundPlayer::play(fmt::format("eat{}", pond::randomInt(1, 4)));
    if (pond::Node* coin = getOwner()) {
        if (pond::ParticleSystem* sparkle = ParticleSystemPool::getInstance().get("particles/collect.plist")) {
            sparkle->setNormalizedPosition({0.5f, 0.5f});
            sparkle->setAutoRemoveOnFinish(true);
            coin->addChild(sparkle);
        }
        coin->setOpacity(0);   // the trigger stays; collected keeps it from counting twice
    }
    // Called last, with the coin already hidden, and also when the component has no owner.
    if (listener_) listener_(this);
}

} // namespace game
