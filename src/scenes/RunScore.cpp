/*
 * Counts what a run earns and hands it to Economy. Coins and rescues add up during play, perk
 * prices wait in a reserve until chargeReserved(), and settle() may run again after a revive
 * because it remembers what was already credited.
 */
#include "scenes/RunScore.h"

#include "game/Economy.h"
#include "game/GameplayConfig.h"
#include "game/Saturating.h"
#include "scenes/CourseRules.h"
#include "scenes/RunClock.h"

#include <pond/render/Label.h>

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cstdint>

namespace scenes {

RunScore::RunScore(Labels labels) : labels_(labels) {}

void RunScore::collectCoin() {
    ++coinsCollected_;
    showCoins();
}

void RunScore::rescueFrog() {
    PulseLabel(labels_.frogs);
    ++frogsRescued_;
    labels_.frogs->setString(fmt::sprintf("%d", frogsRescued_));
}

void RunScore::reserve(int amount) {
    reserved_ = game::SaturatingAdd(reserved_, amount);
    showBalance();
}

void RunScore::chargeReserved(bool tookFreePerk) {
    game::Economy::StartRun(reserved_, tookFreePerk);
    // Cleared once paid, or showBalance() would subtract it a second time.
    reserved_ = 0;
}

RunOutcome RunScore::settle(int meters, const game::RunKind& kind, game::DailyRun* daily) {
    using game::GameplayConfig;
    RunOutcome outcome;
    outcome.meters = meters;
    outcome.score =
        ComputeScore(frogsRescued_, meters, GameplayConfig::Get<float>("frogsToPointsCoeff"),
                     GameplayConfig::Get<float>("metersToPointsCoeff"));
    // Only the difference is paid: with 10 coins credited and 14 now collected, this passes 4.
    // Widened to 64 bits before subtracting.
    const game::RunSettlement settled = game::Economy::SettleRun(
        kind, daily, outcome.score, meters, std::int64_t{coinsCollected_} - coinsCredited_,
        outcome.score - scoreCounted_);
    outcome.newBestScore = settled.newBestScore;
    coinsCredited_ = coinsCollected_;
    // The highest score counted so far stays the mark, so a lower later one cannot make the same
    // points count twice.
    scoreCounted_ = std::max(scoreCounted_, outcome.score);
    game::AppendProgress(progress_.experience, settled.experience);
    progress_.rewards = game::SaturatingAdd(progress_.rewards, settled.rewards);
    return outcome;
}

int RunScore::getCoinsWorth() const {
    return game::Economy::CoinsWorth(coinsCollected_);
}

void RunScore::showCoins() const {
    labels_.frogbucks->setString(
        fmt::format("{0}x{1}", coinsCollected_, game::Economy::kCoinValue));
}

void RunScore::showBalance() const {
    labels_.balance->setString(
        fmt::format("{0}", std::max(0, game::Economy::Balance() - reserved_)));
}

} // namespace scenes
