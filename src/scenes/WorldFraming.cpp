#include "scenes/WorldFraming.h"

#include "game/Collider.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "ui/ScreenFit.h"

#include <pond/scene/Node.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace scenes {

namespace {

float Gravity() {
    return -game::GameplayConfig::Gravity * game::Frog::kDesignWidth;
}

// How far the jump with that number (1 the first) carries the frog up from where it is tapped.
float JumpRise(int jump) {
    using Config = game::GameplayConfig;
    const std::array<float, 3> speeds{Config::FirstJumpSpeed, Config::SecondJumpSpeed,
                                      Config::ThirdJumpSpeed};
    if (jump < 1 || jump > 3 || Gravity() <= 0.f) return 0.f;
    const float speed =
        std::max(0.f, speeds[static_cast<std::size_t>(jump - 1)]) * game::Frog::kDesignWidth;
    return speed * speed / (2.f * Gravity());
}

// A ground's top counts as under the frog's feet this far above them (it stands in it a little).
constexpr float kStandingSlack = 4.f;

} // namespace

float FrogReach(int jumps) {
    float rise = 0.f;
    for (int jump = 1; jump <= std::min(jumps, 3); ++jump)
        rise += JumpRise(jump);
    return game::Frog::kBoxHeight + rise;
}

float FrogHeadroom(const game::Frog& frog) {
    const float vy = frog.getCollider() ? frog.getCollider()->getVelocity().y : 0.f;
    float headroom = vy > 0.f && Gravity() > 0.f ? vy * vy / (2.f * Gravity()) : 0.f;
    // The next jump always counts; the triple jump's only once the second one is taken, so a
    // frog with the perk is not framed for it at every hop.
    const int next = frog.getJumpsTaken() + 1;
    for (int jump = next; jump < next + frog.getJumpsLeft(); ++jump)
        if (jump == next || jump <= 2) headroom += JumpRise(jump);
    return headroom;
}

float WorldShownBelowBand(const pond::Size& window, float worldScale) {
    return ui::RunBandStart(window) / std::max(worldScale, 0.01f);
}

float WorldScale(const pond::Size& window, const CourseHeights& heights) {
    const float needed = heights.ground + FrogReach(2);
    // A screen with no room below the band still draws a world.
    return std::clamp(ui::RunBandStart(window) / needed, 0.01f, 1.f);
}

LiftRange FramingNeeds(const game::Frog& frog, const pond::Node& gameLayer, float shown,
                       float ahead, float ground) {
    const game::Collider* body = frog.getCollider();
    if (body == nullptr) return {};
    const pond::Rect box = body->getBoundingBox();
    std::vector<pond::Rect> pickUps;
    float below = -std::numeric_limits<float>::infinity();
    float nextX = box.getMaxX() + ahead; // the first ground ahead, for a frog over a gap
    float next = below;
    for (const pond::Node* child : gameLayer.getChildren()) {
        const auto* collider =
            dynamic_cast<const game::Collider*>(child->getComponent(game::Collider::kName));
        if (collider == nullptr) continue;
        const pond::Rect other = collider->getBoundingBox();
        const std::string& type = collider->getType();
        const bool under = other.getMinX() < box.getMaxX() && other.getMaxX() > box.getMinX();
        const bool isGround = type == "ground" || type == "platform";
        if (isGround && under && other.getMaxY() <= box.getMinY() + kStandingSlack)
            below = std::max(below, other.getMaxY());
        if (isGround && other.getMinX() >= box.getMaxX() && other.getMinX() < nextX) {
            nextX = other.getMinX();
            next = other.getMaxY();
        }
        const bool nearby =
            other.getMaxX() > box.getMinX() && other.getMinX() < box.getMaxX() + ahead;
        if (type == "collectables" && nearby) pickUps.push_back(other);
    }
    // Coming down onto a ground, the frog can jump from it again at once: framed for that
    // before it lands. Over a gap, that is the ground across it.
    if (below == -std::numeric_limits<float>::infinity()) below = next;
    const bool overGround = below > -std::numeric_limits<float>::infinity();
    const float reach =
        std::max(box.getMaxY() + FrogHeadroom(frog), overGround ? below + FrogReach(2) : 0.f);
    float top = reach;
    for (const pond::Rect& pickUp : pickUps)
        if (pickUp.getMinY() <= reach) top = std::max(top, pickUp.getMaxY());
    const float low = std::max(0.f, top - shown);
    const float high = overGround ? std::max(0.f, below - ground)
                                  : std::numeric_limits<float>::infinity();
    return {low, high};
}

} // namespace scenes
