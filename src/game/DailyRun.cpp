/*
 * Runs on a clock that only advance moves, and stamps each tap with its current time. Until start
 * is called, tap, advance and finish do nothing.
 */
#include "game/DailyRun.h"

namespace game {

DailyRun::DailyRun(const CalendarDate& day, const bool assist, pond::SettingsStore& store)
    : day_(day), assist_(assist), store_(store), before_(ReadDailyRecord(store, day, assist)) {}

void DailyRun::start() {
    if (started_) return;
    started_ = true;
    DailyRecord record = ReadDailyRecord(store_, day_, assist_);
    ++record.tries;
    WriteDailyRecord(store_, day_, assist_, record);
}

void DailyRun::tap() {
    if (started_ && ghost_.taps.size() < DailyGhost::kMaxTaps)
        ghost_.taps.push_back(ghost_.end);
}

void DailyRun::advance(const float dt) {
    if (started_) ghost_.end += dt;
}

bool DailyRun::finish(const int score) {
    if (!started_) return false;
    // Read afresh: start has raised the tries since before_ was taken, and writing from before_
    // would undo that.
    const DailyRecord stored = ReadDailyRecord(store_, day_, assist_);
    const DailyRecord kept = WithDailyRun(stored, score, ghost_);
    if (kept == stored) return false;
    WriteDailyRecord(store_, day_, assist_, kept);
    return kept.best != stored.best;
}

} // namespace game
