#include "pond/scene/DrawList.h"

#include <algorithm>

namespace pond {

void DrawList::sortByGlobalZ() {
    const bool allZero = std::all_of(commands_.begin(), commands_.end(),
                                     [](const DrawCommand& c) { return c.globalZ == 0.f; });
    if (allZero) return;
    // Global z lifts overlays (debug drawing) above the tree; stable keeps tree order otherwise.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; });
}

} // namespace pond
