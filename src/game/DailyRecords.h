#pragma once

#include "game/CalendarDate.h"

#include <pond/platform/SettingsStore.h>

#include <cstddef>
#include <string>
#include <vector>

// What the player did on each day's course: the day's best score, how often they tried it, and
// the taps of the best run, from which the ghost replays it. Each day is one JSON text in the
// settings store, so a best and its ghost are always written together.
namespace game {

// The taps of one run, as times since the frog set off (ascending), and when that run ended.
struct DailyGhost {
    static constexpr std::size_t kMaxTaps = 4000; // more than a long run of steady tapping

    std::vector<float> taps;
    float end = 0.f;

    bool empty() const { return taps.empty(); }
    bool operator==(const DailyGhost&) const = default;
};

struct DailyRecord {
    int best = 0;
    int tries = 0;
    DailyGhost ghost; // of the best run; empty before the first one ended

    bool operator==(const DailyRecord&) const = default;
};

// "daily.YYYY-MM-DD", and "daily-assist.YYYY-MM-DD" for the runs in assist mode.
std::string DailyRecordKey(const CalendarDate& date, bool assist);

// The stored record of the day; a text that cannot be read is kept aside (one line) and the
// parts that still read are kept, so a damaged ghost never costs the day's best.
DailyRecord ReadDailyRecord(pond::SettingsStore& store, const CalendarDate& date, bool assist);
void WriteDailyRecord(pond::SettingsStore& store, const CalendarDate& date, bool assist,
                      const DailyRecord& record);

// A run of the day's course ended with `score`: a better score than the day's best becomes the
// best, and that run's taps the ghost (cut at kMaxTaps).
DailyRecord WithDailyRun(DailyRecord record, int score, DailyGhost run);

} // namespace game
