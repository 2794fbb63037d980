#pragma once

#include "game/CalendarDate.h"

#include <optional>
#include <string>

namespace game {

// Which course a run lays and which records it keeps: the endless course or one day's course,
// at full speed or slowed down in assist mode (which keeps bests of its own).
struct RunKind {
    static constexpr float kAssistSpeed = 0.8f; // the share of time a run in assist mode plays

    std::optional<CalendarDate> day; // the day's course; nothing for the endless one
    bool assist = false;

    float speed() const { return assist ? kAssistSpeed : 1.f; }
    bool operator==(const RunKind&) const = default;
};

// Where a run's best score and best distance are kept in the profile: the endless course's own,
// or, for runs in assist mode, bests of their own. A day's course keeps its best by day instead.
struct BestKeys {
    const std::string& score;
    const std::string& distance;
};
BestKeys BestKeysOf(const RunKind& kind);

// The player's choices that shape every run, kept in the settings store ("AssistMode",
// "GhostOn"); assist mode starts off, the ghost on.
bool IsAssistModeOn();
void SetAssistMode(bool on);
bool IsGhostShown();
void ShowGhost(bool shown);

// A run on `day`'s course (or the endless one) in the assist mode the player chose.
RunKind ChosenRunKind(std::optional<CalendarDate> day = std::nullopt);

} // namespace game
