#pragma once

#include "game/DailyRun.h"
#include "game/ExperienceHelper.h"
#include "game/RunKind.h"

#include <cstdint>
#include <vector>

namespace game {

// What one end of a run's time changed.
struct RunSettlement {
    bool newBestScore = false;
    int coinsWorth = 0; // frogbucks the run's newly counted coins paid in
    // The stretches of the experience bar the score's gain went through, in order; empty when
    // the run gained nothing.
    std::vector<ExperienceProgress> experience;
    int rewards = 0; // frogbucks paid for the ranks the gain completed
};

// Every change of the player's frogbucks, experience, rank, rank rewards and achievements goes
// through here: each is one batch of the settings store, so that a program stopped at any
// moment keeps all of a change or none of it. Amounts are added in 64 bits and held within the
// stored int. Dialogs ask it and show what it did; they change nothing themselves.
class Economy {
public:
    // A coin picked up in a run pays this many frogbucks: collected frogbucks count double.
    static constexpr std::int64_t kCoinValue = 2;

    // What `coins` picked up are worth, held within int.
    static int CoinsWorth(std::int64_t coins);

    static int Balance();
    static bool IsFreePerkAvailable();
    static bool IsFreeReviveAvailable();

    // A run starts: the price of the perks it took for frogbucks is charged (never below an
    // empty balance) and the free perk, when the run took it, is spent.
    static void StartRun(int reserved, bool tookFreePerk);
    // A run's time is up: a better score or distance is kept (and the score reported), the
    // coins picked up since the last end of time are paid in, and `experienceGain` is added,
    // paying the reward and unlocking the achievement of every rank it completes.
    // The bests are those of the run's kind: the day's record (through `daily`) on a day's
    // course, bests of their own in assist mode.
    static RunSettlement SettleRun(const RunKind& kind, DailyRun* daily, int score, int meters,
                                   std::int64_t newCoins, int experienceGain);

    enum class Payment { Free, Paid, Short };
    // Takes the free revive when it is still there, else pays `price`; Short (nothing paid)
    // when the balance is less.
    static Payment PayRevive(int price);
    // A rewarded video's frogbucks.
    static void Reward(int frogbucks);

private:
    static std::vector<ExperienceProgress> addExperience(int gain, int& rewards);
};

// `later`'s stretches after `earlier`'s, a stretch continued within the same rank joined into
// one: the bar of a run with a revive moves as if its gain had come at once.
void AppendProgress(std::vector<ExperienceProgress>& earlier,
                    const std::vector<ExperienceProgress>& later);

} // namespace game
