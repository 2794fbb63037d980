#include "scenes/RestartPoint.h"

#include "game/Collider.h"
#include "game/Frog.h"
#include "game/GameplayConfig.h"

#include <pond/scene/Node.h>

#include <algorithm>

namespace scenes {

namespace {

using game::Frog;
using game::GameplayConfig;

constexpr float kStep = 1.f / 120.f;
constexpr int kTapWindowFrames = 12;   // a tenth of a second: what a player can time
constexpr int kLatestSecondTap = 120;  // frames after the first jump
constexpr float kLandingMargin = 10.f; // the frog's box overlaps the target by this much
constexpr float kSameSurface = 2.f;    // a crate this close to a top stands on it
constexpr std::size_t kGroundsLookedBack = 8;
constexpr std::size_t kGroundsLookedAhead = 3;

// A standing jump with the second tap at frame `secondTap` (none when < 1): does the frog come
// down on the target's top, without running into its side on the way?
bool landsOn(float frogX, float surface, const pond::Rect& target, int secondTap) {
    const float speed = GameplayConfig::BaseSpeed * Frog::kDesignWidth;
    const float gravity = GameplayConfig::Gravity * Frog::kDesignWidth;
    float x = frogX;
    float feet = surface;
    float vy = GameplayConfig::FirstJumpSpeed * Frog::kDesignWidth;
    for (int frame = 1; feet > target.getMaxY() - 600.f; ++frame) {
        if (frame == secondTap) vy = GameplayConfig::SecondJumpSpeed * Frog::kDesignWidth;
        vy += gravity * kStep;
        x += speed * kStep;
        feet += vy * kStep;
        const bool over = x + Frog::kHalfWidth > target.getMinX() + kLandingMargin &&
                          x - Frog::kHalfWidth < target.getMaxX() - kLandingMargin;
        const bool beside =
            x + Frog::kHalfWidth > target.getMinX() && x - Frog::kHalfWidth < target.getMaxX();
        if (feet < target.getMaxY()) {
            if (vy < 0.f && over) return true;
            if (beside) return false;
        }
    }
    return false;
}

bool crateAhead(const CourseBoxes& course, const pond::Rect& ground, float frogX) {
    return std::any_of(course.crates.begin(), course.crates.end(), [&](const pond::Rect& crate) {
        return std::abs(crate.getMinY() - ground.getMaxY()) <= kSameSurface &&
               crate.getMaxX() > frogX - Frog::kHalfWidth && crate.getMinX() < ground.getMaxX();
    });
}

// A restart from `ground` reaches one of the first grounds ahead of it.
bool goesOnFrom(const CourseBoxes& course, const pond::Rect& ground, float frogX) {
    std::vector<pond::Rect> ahead;
    for (const pond::Rect& other : course.grounds)
        if (other.getMinX() > frogX && other.getMaxX() > ground.getMaxX()) ahead.push_back(other);
    if (ahead.empty()) return true; // nothing laid yet: the course goes on from here
    std::sort(ahead.begin(), ahead.end(),
              [](const pond::Rect& a, const pond::Rect& b) { return a.getMinX() < b.getMinX(); });
    ahead.resize(std::min(ahead.size(), kGroundsLookedAhead));
    return std::any_of(ahead.begin(), ahead.end(), [&](const pond::Rect& next) {
        return StandingJumpReaches(frogX, ground.getMaxY(), next);
    });
}

} // namespace

CourseBoxes CollectCourseBoxes(const pond::Node& gameLayer) {
    CourseBoxes course;
    for (pond::Node* child : gameLayer.getChildren()) {
        const auto* collider =
            dynamic_cast<const game::Collider*>(child->getComponent(game::Collider::kName));
        if (collider == nullptr) continue;
        const std::string& type = collider->getType();
        if (type == "ground" || type == "platform")
            course.grounds.push_back(collider->getBoundingBox());
        else if (type == "obstacles" && !collider->isTrigger()) // a broken crate is a trigger
            course.crates.push_back(collider->getBoundingBox());
    }
    return course;
}

bool StandingJumpReaches(float frogX, float surface, const pond::Rect& target) {
    if (landsOn(frogX, surface, target, 0)) return true;
    int window = 0;
    for (int tap = 1; tap <= kLatestSecondTap; ++tap) {
        window = landsOn(frogX, surface, target, tap) ? window + 1 : 0;
        if (window >= kTapWindowFrames) return true;
    }
    return false;
}

std::optional<pond::Vec2> ChooseRestartPoint(const CourseBoxes& course, float frogX,
                                             float frogWidth) {
    if (course.grounds.empty()) return std::nullopt;
    std::vector<pond::Rect> behind;
    for (const pond::Rect& ground : course.grounds)
        if (ground.getMaxX() <= frogX) behind.push_back(ground);
    if (behind.empty()) {
        const pond::Rect& last = course.grounds.back();
        return pond::Vec2{last.getMaxX() - frogWidth, last.getMaxY()};
    }
    std::sort(behind.begin(), behind.end(),
              [](const pond::Rect& a, const pond::Rect& b) { return a.getMaxX() > b.getMaxX(); });
    const auto pointOn = [frogWidth](const pond::Rect& ground) {
        return pond::Vec2{ground.getMaxX() - frogWidth, ground.getMaxY()};
    };
    const std::size_t looked = std::min(behind.size(), kGroundsLookedBack);
    for (std::size_t i = 0; i < looked; ++i) {
        const pond::Vec2 point = pointOn(behind[i]);
        if (!crateAhead(course, behind[i], point.x) && goesOnFrom(course, behind[i], point.x))
            return point;
    }
    return pointOn(behind.front());
}

} // namespace scenes
