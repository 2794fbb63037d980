#pragma once

#include "game/DailyRun.h"
#include "game/ExperienceHelper.h"
#include "game/RunKind.h"

#include <vector>

namespace pond {
class Label;
}

namespace scenes {

// What a run's end of time settled: its distance, its score, and whether the score beat the
// best one kept.
struct RunOutcome {
    int meters = 0;
    int score = 0;
    bool newBestScore = false;
};

// What the results of a whole run show of the player's progress, settled before they open.
struct RunProgress {
    std::vector<game::ExperienceProgress> experience; // the bar's stretches, in order
    int rewards = 0;                                  // frogbucks the ranks reached paid
};

// The run's score and credit: the coins picked up and how many of them are paid in, the frogs
// rescued, the frogbucks set aside for perks until the start, and the labels that show them.
class RunScore {
public:
    struct Labels {
        pond::Label* frogbucks; // the coins of this run, "12x2"
        pond::Label* frogs;     // the frogs rescued
        pond::Label* balance;   // the balance less what is set aside
    };

    // Every label is there (never null).
    explicit RunScore(Labels labels);

    void collectCoin();
    void rescueFrog();
    // Sets frogbucks aside for a perk; they are paid at the start.
    void reserve(int amount);
    // Pays what was set aside, never below an empty balance, and spends the free perk when the
    // run took it (the first start).
    void chargeReserved(bool tookFreePerk);
    // Keeps the run's best marks, pays in the coins picked up and adds the experience scored
    // since the last end of time, all at once: what the run earned is kept whatever the player
    // does next.
    // The run's bests are the day's on a day's course, those of assist mode in assist mode.
    RunOutcome settle(int meters, const game::RunKind& kind, game::DailyRun* daily);

    void showCoins() const;
    void showBalance() const;

    int getCoinsCollected() const { return coinsCollected_; }
    int getFrogsRescued() const { return frogsRescued_; }
    int getReserved() const { return reserved_; }
    // What the coins picked up in the whole run paid.
    int getCoinsWorth() const;
    const RunProgress& getProgress() const { return progress_; }

private:
    Labels labels_;
    int coinsCollected_ = 0;
    int coinsCredited_ = 0;
    int frogsRescued_ = 0;
    int reserved_ = 0;
    int scoreCounted_ = 0; // the score of the last end of time, whose experience was added
    RunProgress progress_;
};

} // namespace scenes
