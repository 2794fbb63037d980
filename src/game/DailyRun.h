#pragma once

#include "game/DailyRecords.h"

#include <pond/platform/SettingsStore.h>

namespace game {

// The day's-course side of one run: counts the try when the frog sets off, keeps the taps the
// run took on the run's own clock, and at the end keeps a better score with its taps as the
// ghost, in one write.
class DailyRun {
public:
    DailyRun(const CalendarDate& day, bool assist,
             pond::SettingsStore& store = pond::SettingsStore::getInstance());

    // The day's record as it stood before this run: the best to beat and the ghost to race.
    const DailyRecord& getRecordBefore() const { return before_; }
    float getTime() const { return ghost_.end; }

    void start();              // the frog sets off: one more try, stored at once
    void tap();                // a tap the run took, now
    void advance(float dt);    // the run's clock, while the run runs
    // The time is up with `score` (again after a revive); true when that is the day's new best,
    // stored with the taps so far.
    bool finish(int score);

private:
    CalendarDate day_;
    bool assist_;
    pond::SettingsStore& store_;
    DailyRecord before_;
    DailyGhost ghost_; // this run's taps so far, ending now
    bool started_ = false;
};

} // namespace game
