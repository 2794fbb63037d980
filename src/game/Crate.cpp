#include "game/Crate.h"

#include "game/Collider.h"
#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"

#include <pond/base/Create.h>
#include <pond/render/Sprite.h>

namespace game {

Crate* Crate::create(Listener listener) { return pond::create<Crate>(std::move(listener)); }

bool Crate::init(Listener listener) {
    if (!Component::init()) return false;
    setName(kName);
    listener_ = std::move(listener);
    return true;
}

void Crate::onEnter() {
    crate_ = dynamic_cast<pond::Sprite*>(getOwner());
    if (crate_) crate_->setSpriteFrame("crate.png");
}

void Crate::hit() {
    if (!intact_) return;
    intact_ = false;
    if (listener_) listener_(this);
    SoundPlayer::play("hit");
    // A broken crate must stop blocking whatever its node is: a solid one would hold the frog,
    // put back above it, against a crate that can no longer be hit.
    if (pond::Node* owner = getOwner())
        if (auto* box = dynamic_cast<Collider*>(owner->getComponent(Collider::kName)))
            box->setTrigger(true);
    if (crate_) shatter(crate_);
}

void Crate::shatter(pond::Sprite* crate) const {
    for (const char* path : {"particles/collision_1.plist", "particles/collision_2.plist",
                             "particles/collision_3.plist", "particles/collision_smoke.plist"}) {
        pond::ParticleSystem* effect = ParticleSystemPool::getInstance().get(path);
        if (effect == nullptr) continue;
        effect->setNormalizedPosition({0.5f, 0.5f});
        effect->setAutoRemoveOnFinish(true);
        crate->addChild(effect);
        effect->resetSystem();
    }
    crate->setLocalZOrder(0);
    crate->setSpriteFrame("crateBroken.png");
}

} // namespace game
