#include "game/ClocksSpawn.h"

namespace game {

bool ClocksSpawn::trySpawn(float x) {
    if (segments_.empty()) return false;
    Segment& segment = segments_.front();
    if (segment.distance > x - consumed_) return false;
    // Whole segment distances, not up to x: the grid stays anchored at the course start.
    consumed_ += segment.distance;
    if (segments_.size() == 1) return true;
    segment.count -= 1.f;
    if (segment.count == 0.f) segments_.erase(segments_.begin());
    return true;
}

} // namespace game
