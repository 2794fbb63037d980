/*
 * Drives the player's frog: its speed, jumps, animations, effects and sounds. Each update sets the
 * collider's forward speed and gravity, and the collision callbacks report back what was touched.
 * Supports are gathered in grounds_: the first one is a landing, losing the last one ends the
 * ride, and each new contact refills the jumps. A new animation stops the sprite's running
 * actions, and with them any follow-up still waiting. init has to succeed first, since the other
 * methods use the sprite and collider unchecked.
 */
#include "game/Frog.h"

#include "base/TreeUtils.h"
#include "game/AnimationBuilder.h"
#include "game/Collider.h"
#include "game/GameplayConfig.h"
#include "game/ICollectable.h"
#include "game/IObstacle.h"
#include "game/Magnet.h"
#include "game/ParticleSystemPool.h"
#include "sound/SoundPlayer.h"

#include <pond/actions/ActionGroups.h>
#include <pond/actions/InstantActions.h>
#include <pond/base/Create.h>
#include <pond/particles/ParticleSystem.h>
#include <pond/render/Sprite.h>

#include <algorithm>

namespace game {

namespace {

using Config = GameplayConfig;

// Boxes that end flush can differ by rounding: a frog this close above a top stands on it.
constexpr float kContactSlack = 0.01f;
constexpr float kFramesPerSecond = 30.f;
constexpr const char* kRideSound = "ride";

struct AnimationSpec {
    const char* name;
    int lastFrame;
};
constexpr AnimationSpec kAnimations[] = {{"doublejump", 8}, {"fall", 8}, {"jump", 8},
                                         {"land", 4}, {"ride", 30}, {"headbang", 8},
                                         {"crateCollision", 15}, {"idle", 60}};

// May return null when the effect cannot be made; the helpers below accept that, so a lost effect
// does not stop the game.
pond::ParticleSystem* makeStoppedEffect(const char* path) {
    pond::ParticleSystem* effect = pond::ParticleSystem::create(path);
    if (effect) effect->stopSystem();
    return effect;
}

void startTrail(pond::ParticleSystem* trail) {
    // A trail already running is left alone, so calling this again does not restart it. burst
    // restarts without asking, as each jump wants its effect from the beginning.
    if (trail && !trail->isActive()) trail->resetSystem();
}

void stopEffect(pond::ParticleSystem* effect) {
    if (effect) effect->stopSystem();
}

void burst(pond::ParticleSystem* effect) {
    if (effect) effect->resetSystem();
}

} // namespace

Frog* Frog::create() { return pond::create<Frog>(); }

bool Frog::init() {
    if (!Node::init()) return false;
    buildAnimations();
    sprite_ = pond::Sprite::createWithSpriteFrameName("fall_00000.png");
    const pond::Size size = sprite_->getContentSize();
    // The frog's position is the middle of its picture: its box and effects hang around it.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition({size.width * 0.5f, size.height * 0.5f});
    addChild(sprite_);
    // Needs sprite_, both for its size and as the parent of the trails.
    buildEffects();
    // Measured from the frog's middle: the box reaches kHalfWidth to either side and starts kFeet
    // below.
    collider_ = Collider::create({-kHalfWidth, -kFeet, 2.f * kHalfWidth, kBoxHeight});
    if (collider_ == nullptr) return false;
    collider_->setType("player");
    addComponent(collider_);
    return true;
}

void Frog::buildAnimations() {
    for (const AnimationSpec& animation : kAnimations) {
        // The index is padded to five digits, giving names of the form "fall_00000.png", as used
        // for the first sprite.
        const std::string pattern = std::string(animation.name) + "_{index:0>5}.png";
        animations_[animation.name] =
            AnimationBuilder::MakeSpriteAnimation(pattern, 0, animation.lastFrame, kFramesPerSecond);
    }
}

void Frog::buildEffects() {
    const pond::Size size = sprite_->getContentSize();
    backTrail_ = makeStoppedEffect("particles/move_back_dynamic.plist");
    if (backTrail_) {
        backTrail_->setPosition({size.width * 0.5f, size.height * 0.5f - 50.f});
        // The trails hang on the sprite, one at each side of it in z order, with offsets in
        // points. The effects further down hang on the frog itself and are placed by fractions of
        // its size.
        sprite_->addChild(backTrail_, -1);
    }
    frontTrail_ = makeStoppedEffect("particles/move_front_dynamic.plist");
    if (frontTrail_) {
        frontTrail_->setPosition({size.width * 0.5f - 23.f, size.height * 0.5f - 62.f});
        sprite_->addChild(frontTrail_, 1);
    }
    const auto attach = [this](const char* path, pond::Vec2 at) {
        pond::ParticleSystem* effect = makeStoppedEffect(path);
        if (effect == nullptr) return effect;
        effect->setPositionType(pond::ParticleSystem::PositionType::Relative);
        effect->setNormalizedPosition(at);
        addChild(effect, 1);
        return effect;
    };
    doubleJumpEffect_ = attach("particles/doubleJump.plist", {0.25f, 0.33f});
    tripleJumpEffect_ = attach("particles/tripleJump.plist", {0.25f, 0.33f});
    magnetEffect_ = attach("particles/magnet.plist", {0.5f, 0.5f});
}

pond::Animation* Frog::getAnimation(const std::string& name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void Frog::playAnimation(const std::string& name, bool loop) {
    pond::Animation* animation = getAnimation(name);
    // Left before anything is stopped, so an unknown name keeps the current animation running.
    if (animation == nullptr) return;
    // Also cancels a follow-up set by the other overload: a jump during "land" means the frog does
    // not switch to "ride" in mid-air.
    sprite_->stopAllActions();
    pond::Animate* animate = pond::Animate::create(animation);
    pond::Action* action = loop ? static_cast<pond::Action*>(pond::RepeatForever::create(animate))
                                : animate;
    action->setTag(kAnimationTag);
    sprite_->runAction(action);
}

// `then` runs after the last frame. It is not called when the animation is missing or another one
// starts first.
void Frog::playAnimation(const std::string& name, const std::function<void()>& then) {
    pond::Animation* animation = getAnimation(name);
    if (animation == nullptr) return;
    sprite_->stopAllActions();
    pond::Action* action =
        pond::Sequence::create(pond::Animate::create(animation), pond::CallFunc::create(then));
    action->setTag(kAnimationTag);
    sprite_->runAction(action);
}

// ---- movement ----

float Frog::speedStep(float vx, float dt) {
    // Braking uses the same rate as speeding up and ends at 0; the BaseSpeed floor below does not
    // apply to a stopped frog.
    if (stopped_) return std::max(0.f, vx - dt * Config::Acceleration * kDesignWidth);
    // Speeds here are in design widths per second, while the collider's are that times
    // kDesignWidth.
    const float cap = std::min(Config::MaxSpeed, Config::BaseSpeed + speedBonus_);
    // The floor lifts a frog starting from 0 to BaseSpeed in a single step. After that, with speed
    // 0.5, cap 0.51, acceleration 0.2 and a step of 0.1, the sum 0.52 is held at 0.51.
    float speed = std::max(Config::BaseSpeed, vx / kDesignWidth);
    // Past the cap (the tuning screen lowered it mid-run) the frog drops to it: MaxSpeed is the
    // upper bound of the speed, not only of the acceleration.
    speed = speed < cap ? std::min(cap, speed + dt * Config::Acceleration) : cap;
    // Comparing floats exactly works because `speed` was assigned `cap` itself. The bonus grows
    // only at the cap, so time spent catching up does not make the run harder.
    if (speed == cap) speedBonus_ += dt * Config::DifficultyAcceleration;
    return speed * kDesignWidth;
}

void Frog::update(float dt) {
    Node::update(dt);
    const pond::Vec2 velocity = collider_->getVelocity();
    // speedStep also raises speedBonus_, so it must run once per frame. The vertical speed passes
    // through untouched.
    collider_->setVelocity({speedStep(velocity.x, dt), velocity.y});
    // Set again each frame, so a change of the tuned gravity takes effect during a run.
    collider_->setAcceleration({collider_->getAcceleration().x, Config::Gravity * kDesignWidth});
}

void Frog::startMovement() {
    stopped_ = false;
    // Forward speed restarts from 0, and the next update raises it to BaseSpeed. In the air
    // nothing more happens here: land starts the ride.
    collider_->setVelocity({0.f, collider_->getVelocity().y});
    if (!isOnTheGround()) return;
    playAnimation("ride", true);
    startRiding();
}

void Frog::stopMovement(bool immediately) {
    stopped_ = true;
    // Otherwise only the flag is set, and speedStep slows the frog down over the next updates.
    if (!immediately) return;
    stopRiding();
    collider_->setVelocity({0.f, 0.f});
}

void Frog::startRiding() {
    SoundPlayer::play(kRideSound, true);
    startTrail(backTrail_);
    startTrail(frontTrail_);
}

void Frog::stopRiding() {
    SoundPlayer::stop(kRideSound);
    stopEffect(backTrail_);
    stopEffect(frontTrail_);
}

void Frog::jump() {
    if (jumpsLeft_ <= 0) return;
    // Counts the jumps since the last support and picks the kind of jump; jumpsLeft_ says how many
    // are still allowed. Both start over in groundEnter.
    ++jumpIndex_;
    float vy = collider_->getVelocity().y;
    switch (jumpIndex_) {
    case 1:
        SoundPlayer::play("jump_1");
        playAnimation("jump", false);
        vy = Config::FirstJumpSpeed * kDesignWidth;
        break;
    case 2:
        SoundPlayer::play("jump_2");
        playAnimation("doublejump", false);
        burst(doubleJumpEffect_);
        vy = Config::SecondJumpSpeed * kDesignWidth;
        break;
    case 3:
        // Only the third jump uses up a charge, and the listener hears the number that remains.
        trampolineCharges_ = std::max(0, trampolineCharges_ - 1);
        if (chargesListener_) chargesListener_(trampolineCharges_);
        SoundPlayer::play("jump_3");
        playAnimation("doublejump", false);
        burst(tripleJumpEffect_);
        vy = Config::ThirdJumpSpeed * kDesignWidth;
        break;
    default:
        break;
    }
    --jumpsLeft_;
    // The new vertical speed replaces the old one instead of adding to it, so a jump while falling
    // is as strong as one while rising.
    collider_->setVelocity({collider_->getVelocity().x, vy});
}

// Sets the charges to 3 rather than adding 3: with 1 left there are 3, not 4. The listener is not
// called, and jumpsLeft_ waits for the next contact with a support.
void Frog::activatePerkTrampoline() { trampolineCharges_ = 3; }

void Frog::activatePerkMagnet() {
    // The magnet's box becomes a square reaching 180 to each side of its origin. Without a magnet
    // or its collider only the effect plays.
    if (Magnet* magnet = treeutils::Node::Find<Magnet>(this))
        if (auto* box = dynamic_cast<Collider*>(magnet->getComponent(Collider::kName)))
            box->setRect({-180.f, -180.f, 360.f, 360.f});
    burst(magnetEffect_);
}

// ---- life cycle ----

void Frog::pause() {
    Node::pause();
    SoundPlayer::stop(kRideSound);
}

void Frog::resume() {
    Node::resume();
    // The loop comes back only if the frog was riding; one paused in the air or standing still
    // stays silent.
    if (isOnTheGround() && collider_->getVelocity().x > 0.f) SoundPlayer::play(kRideSound, true);
}

void Frog::onEnter() {
    Node::onEnter();
    // Gravity is in place before the first update has run.
    collider_->setAcceleration({collider_->getAcceleration().x, Config::Gravity * kDesignWidth});
}

void Frog::onExit() {
    Node::onExit();
    // The sound loops by itself and would go on after the frog has left the scene.
    SoundPlayer::stop(kRideSound);
}

// ---- contacts ----

void Frog::groundEnter(Collider* collider) {
    // Set off by the first support touched after a respawn; clearing the flag keeps later landings
    // silent.
    if (respawning_) {
        SoundPlayer::play("respawn");
        respawning_ = false;
    }
    jumpsLeft_ = getMaxJumps();
    jumpIndex_ = 0;
    // Each support is listed once. A double entry would survive the single erase in
    // onCollisionLeave, and the list would not become empty again.
    if (std::find(grounds_.begin(), grounds_.end(), collider) == grounds_.end())
        grounds_.push_back(collider);
}

void Frog::onCollisionEnter(Collider* other) {
    const std::string& type = other->getType();
    if (other->isTrigger()) {
        // Of the triggers only collectables matter; they are collected without touching grounds_
        // or the speed.
        if (type != "collectables" || other->getOwner() == nullptr) return;
        if (auto* item = dynamic_cast<ICollectable*>(other->getOwner()->getComponent("collectable")))
            item->collect();
        return;
    }
    const bool obstacle = type == "obstacles";
    if (!obstacle && type != "ground" && type != "platform") return;
    const pond::Rect frog = collider_->getBoundingBox();
    const pond::Rect box = other->getBoundingBox();
    // Decided by the boxes, not by the speed: with a top at 100, feet at 99.995 land and feet at
    // 99.98 do not. Tested first, so an obstacle reached from above is ground to stand on and is
    // not hit.
    if (frog.getMinY() >= box.getMaxY() - kContactSlack) {
        land(other);
    } else if (obstacle) {
        playAnimation("crateCollision", false);
        if (pond::Node* owner = other->getOwner())
            if (auto* crate = dynamic_cast<IObstacle*>(owner->getComponent("obstacle"))) crate->hit();
    } else if (type == "platform" && box.getMinY() >= frog.getMaxY() - kContactSlack) {
        // Only a platform met from below gets here. Its side, and the side or underside of plain
        // ground, cause no reaction.
        bangHead(other);
    }
}

void Frog::land(Collider* ground) {
    // Running from one box onto the next one is no landing: keep the ride going.
    const bool alreadyStanding = isOnTheGround();
    // Adds to grounds_, which is why the standing check comes before it. The jumps are refilled
    // even when the frog was standing already.
    groundEnter(ground);
    if (alreadyStanding) return;
    if (collider_->getVelocity().x > 0.f) startRiding();
    // The speed is looked at when the animation ends, not at touchdown, so a frog stopped in
    // between goes to "idle".
    playAnimation("land", [this] {
        if (collider_->getVelocity().x > 0.f) playAnimation("ride", true);
        else playAnimation("idle", true);
    });
}

void Frog::bangHead(const Collider* platform) {
    pond::Node* node = platform->getOwner();
    if (node == nullptr) return;
    // The frog's middle in the platform's own space: the effects become children of the platform
    // and stay at the spot while the frog moves on.
    const float x = node->convertToNodeSpace({collider_->getBoundingBox().getMidX(), 0.f}).x;
    for (const char* path : {"particles/headbang1.plist", "particles/headbang2.plist"}) {
        pond::ParticleSystem* effect = ParticleSystemPool::getInstance().get(path);
        if (effect == nullptr) continue;
        // A finished effect detaches itself from the platform, as nothing here keeps track of it.
        effect->setAutoRemoveOnFinish(true);
        effect->setPosition({x, 0.f});
        effect->resetSystem();
        node->addChild(effect);
    }
    playAnimation("headbang", false);
}

void Frog::onCollisionLeave(Collider* other) {
    const auto it = std::find(grounds_.begin(), grounds_.end(), other);
    // Only losing the last support is a fall; passing a coin in the air is not.
    if (it == grounds_.end()) return;
    grounds_.erase(it);
    // Going from box A to box B, B is entered before A is left, so the list still holds B and the
    // ride goes on.
    if (!grounds_.empty()) return;
    // A frog moving up has just jumped and keeps its jump animation; one that ran off an edge
    // falls. The ride ends in both cases.
    if (collider_->getVelocity().y <= 0.f) playAnimation("fall", false);
    stopRiding();
}

} // namespace game
