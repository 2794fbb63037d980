/*
 * Makes a frog house a one-time pick-up. Adding the component shows the full house; the first
 * collect() plays a sound, tells the listener, sends a frog sprite off, bursts the house and swaps
 * its picture, and later calls do nothing. The frog and the burst need an owner, and the frog also
 * needs the owner to have a parent.
 */
#include "game/Frogbox.h"

#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"

#include <pond/actions/ActionGroups.h>
#include <pond/actions/Ease.h>
#include <pond/actions/InstantActions.h>
#include <pond/actions/IntervalActions.h>
#include <pond/base/Create.h>
#include <pond/base/Random.h>
#include <pond/render/Sprite.h>

namespace game {

namespace {

constexpr int kFreedFrogZOrder = 4;

} // namespace

Frogbox* Frogbox::create(Listener listener) { return pond::create<Frogbox>(std::move(listener)); }

bool Frogbox::init(Listener listener) {
    if (!Component::init()) return false;
    setName(kName);
    listener_ = std::move(listener);
    return true;
}

void Frogbox::onAdd() {
    house_ = dynamic_cast<pond::Sprite*>(getOwner());
    if (house_) house_->setSpriteFrame("frog_house_full.png");
}

void Frogbox::collect() {
    if (rescued_) return;
    SoundPlayer::play(pond::randomFloat(0.f, 1.f) > 0.5f ? "frog_save_2" : "frog_save_4");
    if (listener_) listener_(this);
    if (pond::Node* house = getOwner()) {
        releaseFrog(house);
        burst(house);
    }
    rescued_ = true;
    if (house_) house_->setSpriteFrame("frog_house_empty.png");
}

void Frogbox::releaseFrog(pond::Node* house) const {
    pond::Node* parent = house->getParent();
    // Without a parent there is nowhere to put the frog; collect() still bursts and empties the
    // house.
    if (parent == nullptr) return;
    // Out of the middle of the house (as drawn, so scaled), to the right and down off screen,
    // where it removes itself: it has no box, so the sweeper would never take it.
    const pond::Rect box = house->getBoundingBox();
    pond::Sprite* frog = pond::Sprite::createWithSpriteFrameName("frog_jumping.png");
    frog->setPosition({box.getMidX(), box.getMidY()});
    // A sibling of the house, not a child, so it keeps its own scale and moves in the coordinates
    // in which the box was measured.
    parent->addChild(frog, kFreedFrogZOrder);
    // Both moves run together for one second, ending 768 to the right and 1500 down; the back
    // easing first lifts the frog a little. The removal must come last in the sequence.
    frog->runAction(pond::Sequence::create(
        pond::Spawn::create(pond::EaseOut::create(pond::MoveBy::create(1.f, {768.f, 0.f}), 1.f),
                            pond::EaseBackIn::create(pond::MoveBy::create(1.f, {0.f, -1500.f}))),
        pond::RemoveSelf::create()));
}

void Frogbox::burst(pond::Node* house) const {
    for (const char* path : {"particles/cage_expl_smoke.plist", "particles/cage_expl_stars.plist"}) {
        pond::ParticleSystem* effect = ParticleSystemPool::getInstance().get(path);
        // A missing effect is skipped, and the other one still plays.
        if (effect == nullptr) continue;
        effect->setPositionType(pond::ParticleSystem::PositionType::Grouped);
        effect->setPosition({70.f, 41.f});
        effect->setAutoRemoveOnFinish(true);
        effect->resetSystem();
        house->addChild(effect);
    }
}

} // namespace game
