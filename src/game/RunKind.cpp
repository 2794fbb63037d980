/*
 * Reads and writes two player choices straight through the settings store, caching nothing, so a
 * change counts from the next read. A RunKind already made keeps its assist value.
 */
#include "game/RunKind.h"

#include "game/Profile.h"

#include <pond/platform/SettingsStore.h>

namespace game {

namespace {

constexpr const char* kAssistKey = "AssistMode";
constexpr const char* kGhostKey = "GhostOn";

pond::SettingsStore& store() { return pond::SettingsStore::getInstance(); }

} // namespace

bool IsAssistModeOn() { return store().getBoolForKey(kAssistKey, false); }
void SetAssistMode(const bool on) { store().setBoolForKey(kAssistKey, on); }
bool IsGhostShown() { return store().getBoolForKey(kGhostKey, true); }
void ShowGhost(const bool shown) { store().setBoolForKey(kGhostKey, shown); }

BestKeys BestKeysOf(const RunKind& kind) {
    // Static because BestKeys holds references, which would dangle if these were plain locals. The
    // day in `kind` plays no part here.
    static const std::string assistScore{"best_score_assist"};
    static const std::string assistDistance{"best_distance_assist"};
    if (kind.assist) return {assistScore, assistDistance};
    return {Profile::BestScoreKey, Profile::BestDistanceKey};
}

RunKind ChosenRunKind(const std::optional<CalendarDate> day) { return {day, IsAssistModeOn()}; }

} // namespace game
