/*
 * Builds a private layer and physics world from a course's boxes and steps a frog through it frame
 * by frame to learn where given taps lead. build() makes that world and play() uses it again from
 * call to call, putting the frog down anew each time; after a crash play() has it built afresh.
 * Crates and clocks report back through crashed_ and clockTouches_, which play() reads after
 * stepping.
 */
#include "CourseCopy.h"

#include "game/Collider.h"
#include "game/Crate.h"
#include "game/Frog.h"
#include "game/ICollectable.h"
#include "game/Physics.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Create.h>
#include <pond/scene/Node.h>

#include <algorithm>

namespace probe {

namespace {

// A clock of the copy: it counts the touches of one play instead of adding time.
class ClockMark : public pond::Component, public game::ICollectable {
    friend pond::Creator;

public:
    static ClockMark* create(int* touches) { return pond::create<ClockMark>(touches); }
    void collect() override { ++*touches_; }

protected:
    ClockMark() = default;
    bool init(int* touches) {
        if (!Component::init()) return false;
        setName("collectable");
        touches_ = touches;
        return true;
    }

private:
    int* touches_ = nullptr;
};

game::Collider* addBox(pond::Node* layer, game::Physics& physics, const pond::Rect& box,
                       const char* type) {
    pond::Node* node = pond::Node::create();
    game::Collider* collider = game::Collider::create(box); // the node sits at the origin
    collider->setType(type);
    collider->setDynamic(false);
    node->addComponent(collider);
    layer->addChild(node);
    physics.addPhysicsObject(collider);
    return collider;
}

} // namespace

CourseCopy::CourseCopy(const scenes::CourseBoxes& course, float goalX,
                       std::vector<pond::Rect> clocks)
    : course_(course), clocks_(std::move(clocks)), goalX_(goalX) {
    build();
}

CourseCopy::~CourseCopy() {
    frog_.reset();
    // The physics goes before the layer, whose nodes carry the colliders registered with it;
    // build() clears in the same order.
    physics_.reset();
    layer_.reset();
    pond::AutoreleasePool::current().drain();
}

void CourseCopy::build() {
    frog_.reset();
    physics_.reset();
    layer_.reset();
    grounds_.clear();
    crashed_ = false;
    layer_ = pond::Node::create();
    physics_ = std::make_unique<game::Physics>();
    for (const pond::Rect& ground : course_.grounds)
        grounds_.push_back(addBox(layer_.get(), *physics_, ground, "ground"));
    for (const pond::Rect& crate : course_.crates) {
        game::Collider* box = addBox(layer_.get(), *physics_, crate, "obstacles");
        // The callback only raises a flag, since rebuilding from inside it would destroy the crate
        // that is calling.
        box->getOwner()->addComponent(
            game::Crate::create([this](game::Crate*) { crashed_ = true; }));
    }
    for (const pond::Rect& clock : clocks_) {
        game::Collider* box = addBox(layer_.get(), *physics_, clock, "collectables");
        box->setTrigger(true);
        box->getOwner()->addComponent(ClockMark::create(&clockTouches_));
    }
    frog_ = game::Frog::create();
    layer_->addChild(frog_.get(), 1);
    physics_->addPhysicsObject(frog_->getCollider());
    // Drained only now that frog_ and layer_ hold what was created above.
    pond::AutoreleasePool::current().drain();
}

float CourseCopy::frogWidth() const {
    return frog_->getContentSize().width;
}

Outcome CourseCopy::play(const FrogState& from, int first, int second, int until, int limit) {
    game::Collider* body = frog_->getCollider();
    physics_->removePhysicsObject(body); // forgets every contact and the ground it stood on
    physics_->addPhysicsObject(body);
    frog_->setPosition(from.position);
    frog_->setSpeedBonus(from.bonus);
    if (from.waiting) {
        frog_->stopMovement(true);
    } else {
        frog_->startMovement();
        // Comes after startMovement so that the carried speed is the one the play begins with.
        body->setVelocity({from.speed, 0.f});
    }
    Outcome outcome;
    outcome.highest = from.position.y;
    clockTouches_ = 0;
    bool airborne = false;
    int stuck = 0; // frames it has stood pressed against something
    constexpr int kStuckFrames = 12;
    const int lastTap = std::max(first, second);
    for (int& frame = outcome.frame; frame < limit; ++frame) {
        frog_->update(kStep);
        physics_->update(kStep);
        outcome.highest = std::max(outcome.highest, frog_->getPositionY());
        // Taps come after both updates: a tap at frame 10 is first seen by the updates of frame
        // 11.
        if (frame == first && from.waiting) frog_->startMovement();
        if (frame == first || frame == second) frog_->jump();
        if (crashed_) {
            // build() replaces the frog, so `body` is stale from here on and the play has to
            // return. The outcome keeps its default state and ground.
            build();
            outcome.end = End::Crashed;
            return outcome;
        }
        if (frog_->getPositionY() + frog_->getContentSize().height <= 0.f) {
            outcome.end = End::Fell;
            return outcome;
        }
        const bool running = !from.waiting || (first >= 0 && frame > first);
        // One frame with forward speed starts the count again; a waiting frog is not counted until
        // the frame after its tap.
        stuck = running && body->getVelocity().x <= 0.f ? stuck + 1 : 0;
        if (stuck >= kStuckFrames && until < 0) break; // against a wall: only a jump goes on
        // A tap frame counts as airborne even if the ground is still touched, so a jump after
        // frame 0 sets leftGround to the tap's frame at the latest.
        const bool standing = frog_->isOnTheGround() && frame != first && frame != second;
        if (!standing) {
            if (outcome.leftGround < 0 && frame > 0) outcome.leftGround = frame;
            airborne = true;
            if (until >= 0 && frame >= until) break;
            continue;
        }
        // Without `until`, a landing before the last tap does not end the play: with taps at 10
        // and 22, touching down at 18 goes on and at 60 ends it. The goal does not wait for the
        // taps.
        const bool done = until >= 0 ? frame >= until : airborne && frame > lastTap;
        if (frog_->getPositionX() >= goalX_)
            outcome.end = End::Reached;
        else if (done)
            outcome.end = End::Landed;
        else
            continue;
        const auto it = std::find(grounds_.begin(), grounds_.end(), frog_->getGrounds().back());
        outcome.ground = it == grounds_.end() ? -1 : static_cast<int>(it - grounds_.begin());
        outcome.clocks = clockTouches_;
        outcome.state = {frog_->getPosition(), body->getVelocity().x, frog_->getSpeedBonus(), false,
                         outcome.ground};
        return outcome;
    }
    // Also the end of a frog that is still in the air at `until`.
    outcome.end = End::TimedOut;
    return outcome;
}

} // namespace probe
