#pragma once

#include "game/IPhysicsObject.h"

#include <pond/actions/Animate.h>
#include <pond/base/RefPtr.h>
#include <pond/scene/Node.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pond {
class ParticleSystem;
class Sprite;
}

namespace game {

class Collider;

// The player's frog: runs right by itself, faster and faster, jumps on taps (twice between
// landings, three times while the trampoline perk has charges), lands on islands, platforms
// and crate tops, bangs its head on platforms, breaks crates and collects pick-ups.
class Frog : public pond::Node, public IPhysicsObject {
    friend pond::Creator;

public:
    static constexpr float kDesignWidth = 1136.f;   // tuning values are in screen widths
    // The frog's box around its position (the middle of its picture).
    static constexpr float kHalfWidth = 35.f;
    static constexpr float kFeet = 62.f; // below the position
    static constexpr float kBoxHeight = 120.f;
    static constexpr int kAnimationTag = 0x46726f67;
    using ChargesListener = std::function<void(int)>;

    static Frog* create();

    void jump();
    bool canJump() const { return jumpsLeft_ > 0; }
    int getJumpsLeft() const { return jumpsLeft_; }
    int getJumpsTaken() const { return jumpIndex_; } // since it last landed
    int getMaxJumps() const { return trampolineCharges_ > 0 ? 3 : 2; }
    bool isOnTheGround() const { return !grounds_.empty(); }
    void startMovement();
    // Immediately: also silence, stop the trails and the collider; otherwise coast to a halt.
    void stopMovement(bool immediately);
    void activatePerkTrampoline();
    void activatePerkMagnet();

    void playAnimation(const std::string& name, bool loop);
    void playAnimation(const std::string& name, const std::function<void()>& then);
    void groundEnter(Collider* collider);   // landing bookkeeping

    void setTrampolineChargesListener(ChargesListener listener) { chargesListener_ = std::move(listener); }
    int getTrampolineCharges() const { return trampolineCharges_; }
    void setRespawning(bool respawning) { respawning_ = respawning; }
    bool isRespawning() const { return respawning_; }
    bool isStopped() const { return stopped_; }
    float getSpeedBonus() const { return speedBonus_; }
    // A frog put down again mid-course (by the course probes) runs on toward the cap it had.
    void setSpeedBonus(float bonus) { speedBonus_ = bonus; }
    Collider* getCollider() const { return collider_; }
    pond::Sprite* getSprite() const { return sprite_; }
    pond::Animation* getAnimation(const std::string& name) const;
    const std::vector<Collider*>& getGrounds() const { return grounds_; }

    void pause() override;
    void resume() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onCollisionEnter(Collider* other) override;
    void onCollisionLeave(Collider* other) override;

protected:
    Frog() = default;
    bool init() override;

private:
    void buildAnimations();
    void buildEffects();
    void land(Collider* ground);
    void bangHead(const Collider* platform);
    void startRiding();
    void stopRiding();
    float speedStep(float vx, float dt);

    ChargesListener chargesListener_;
    int jumpsLeft_ = 0;
    int jumpIndex_ = 1;
    int trampolineCharges_ = 0;
    bool stopped_ = true;
    Collider* collider_ = nullptr;       // a component of this node
    std::vector<Collider*> grounds_;     // boxes stood on
    bool respawning_ = false;
    float speedBonus_ = 0.f;
    std::map<std::string, pond::RefPtr<pond::Animation>> animations_;
    pond::Sprite* sprite_ = nullptr;     // children of this node (or of the sprite)
    pond::ParticleSystem* backTrail_ = nullptr;
    pond::ParticleSystem* frontTrail_ = nullptr;
    pond::ParticleSystem* doubleJumpEffect_ = nullptr;
    pond::ParticleSystem* tripleJumpEffect_ = nullptr;
    pond::ParticleSystem* magnetEffect_ = nullptr;
};

} // namespace game
