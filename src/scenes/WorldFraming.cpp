/*
 * Fits the run's world and its start offer to the window. The world is shrunk until a double jump
 * from the course's surface, or the highest pick-up, stays below the band at RunBandStart().
 */
#include "scenes/WorldFraming.h"

#include "game/Frog.h"
#include "game/GameplayConfig.h"
#include "ui/ScreenFit.h"

#include <algorithm>
#include <array>

namespace scenes {

float FrogReach(int jumps) {
    using Config = game::GameplayConfig;
    // Negated so that a downward pull counts as positive; without one no rise is added.
    const float gravity = -Config::Gravity * game::Frog::kDesignWidth;
    const std::array<float, 3> speeds{Config::FirstJumpSpeed, Config::SecondJumpSpeed,
                                      Config::ThirdJumpSpeed};
    float rise = 0.f;
    if (gravity > 0.f)
        for (int jump = 0; jump < std::min(jumps, 3); ++jump) {
            const float speed =
                std::max(0.f, speeds[static_cast<std::size_t>(jump)]) * game::Frog::kDesignWidth;
            // Height gained until the speed is spent, v * v / 2g: speed 1000 under gravity 2000
            // rises 250. Each jump is taken at the top of the last.
            rise += speed * speed / (2.f * gravity);
        }
    return game::Frog::kBoxHeight + rise;
}

float WorldScale(const pond::Size& window, const CourseHeights& heights) {
    const float needed = std::max(heights.surface + FrogReach(2), heights.pickUp);
    if (needed <= 0.f) return 1.f;
    // A screen with no room below the band still draws a world.
    return std::clamp(ui::RunBandStart(window) / needed, 0.01f, 1.f);
}

float StartOfferBottom(const pond::Size& window, float worldScale, const CourseHeights& heights,
                       float height) {
    const float fit = ui::ScreenFitScale(window);
    const float floor = heights.post * worldScale; // world y 0 is on the screen's bottom edge
    const float room = ui::RunBandStart(window) - floor;
    // Centres the offer in the room, then divides by the fit scale: floor 100, room 300, height
    // 100 and fit 1 give 200. An offer too tall sits on the floor.
    return (floor + std::max(0.f, room - height * fit) * 0.5f) / fit;
}

} // namespace scenes
