/*
 * Applies what a run, a revive or a reward does to the player's stored balance, bests and
 * experience. The balance is not cached: each change reads it from the profile, adds with
 * saturation and writes it back, so several changes in a row build on each other. StartRun and
 * SettleRun open a settings batch before their first write and hold it until they return.
 */
#include "game/Economy.h"

#include "game/AchievementsManager.h"
#include "game/Profile.h"
#include "game/Saturating.h"

#include <pond/platform/SettingsStore.h>

#include <algorithm>
#include <limits>

namespace game {

namespace {

Profile& profile() {
    return Profile::instance();
}

void addToBalance(std::int64_t amount) {
    profile().setValue<int>(Profile::FrogbucksKey, SaturatingAdd(Economy::Balance(), amount));
}

} // namespace

int Economy::CoinsWorth(std::int64_t coins) {
    // Far beyond int either way, and still far from the ends of 64 bits once multiplied.
    constexpr std::int64_t kBound = std::int64_t{1} << 40;
    // Clamped first, so the product is at most 2^41 and cannot overflow; SaturatingAdd then brings
    // it into int. 3 coins give 6.
    return SaturatingAdd(0, std::clamp(coins, -kBound, kBound) * kCoinValue);
}

int Economy::Balance() {
    return profile().getValue<int>(Profile::FrogbucksKey, 0);
}

bool Economy::IsFreePerkAvailable() {
    return !profile().getValue<bool>(Profile::FreePerkUsedKey, false);
}

bool Economy::IsFreeReviveAvailable() {
    return !profile().getValue<bool>(Profile::FreeReviveUsedKey, false);
}

void Economy::StartRun(int reserved, bool tookFreePerk) {
    const pond::SettingsStore::Batch batch(pond::SettingsStore::getInstance());
    // Subtracted in 64 bits, then held at 0: a balance of 30 with 50 reserved leaves 0, not -20.
    profile().setValue<int>(Profile::FrogbucksKey,
                            std::max<std::int64_t>(0, std::int64_t{Balance()} - reserved));
    if (tookFreePerk) profile().setValue<bool>(Profile::FreePerkUsedKey, true);
}

RunSettlement Economy::SettleRun(const RunKind& kind, DailyRun* daily, int score, int meters,
                                 std::int64_t newCoins, int experienceGain) {
    RunSettlement settled;
    // The run's best marks, its credit and its experience are one change: stored together or
    // not at all.
    const pond::SettingsStore::Batch batch(pond::SettingsStore::getInstance());
    const BestKeys best = BestKeysOf(kind);
    if (daily != nullptr) {
        // On a day's course only the daily record changes: the profile's best score and distance
        // stay as they are, and no high score is reported.
        settled.newBestScore = daily->finish(score);
    } else {
        if (score > profile().getValue<int>(best.score, 0)) {
            profile().setValue<int>(best.score, score);
            if (!kind.assist) AchievementsManager::instance().reportHighscore("best_score", score);
            settled.newBestScore = true;
        }
        if (meters > profile().getValue<int>(best.distance, 0))
            profile().setValue<int>(best.distance, meters);
    }
    settled.coinsWorth = CoinsWorth(newCoins);
    addToBalance(settled.coinsWorth);
    // The rewards are already in the balance when this returns; `settled.rewards` only tells the
    // amount, and adding it again would pay twice.
    if (experienceGain >= 1) settled.experience = addExperience(experienceGain, settled.rewards);
    return settled;
}

std::vector<ExperienceProgress> Economy::addExperience(int gain, int& rewards) {
    ExperienceHelper& helper = ExperienceHelper::instance();
    std::vector<ExperienceProgress> segments = helper.incrementExperience(gain);
    // The rewards are in the profile by now but the new rank is only in memory; unsaved, the same
    // rank could be completed and paid again.
    helper.save();
    for (const ExperienceProgress& segment : segments) {
        if (!segment.rankReached) continue;
        rewards = SaturatingAdd(rewards, segment.reward);
        // Completing rank 0 unlocks "rank_1": the id names the rank reached, not the one left.
        AchievementsManager::instance().unlockAchievement(
            ExperienceHelper::GetAchievementId(segment.rank + 1));
    }
    return segments;
}

Economy::Payment Economy::PayRevive(int price) {
    // The free revive goes first, even when the balance would cover the price.
    if (IsFreeReviveAvailable()) {
        profile().setValue<bool>(Profile::FreeReviveUsedKey, true);
        return Payment::Free;
    }
    if (Balance() < price) return Payment::Short;
    // Widened before the minus sign, so that negating cannot overflow int.
    addToBalance(-std::int64_t{price});
    return Payment::Paid;
}

void Economy::Reward(int frogbucks) {
    addToBalance(frogbucks);
}

void AppendProgress(std::vector<ExperienceProgress>& earlier,
                    const std::vector<ExperienceProgress>& later) {
    for (const ExperienceProgress& segment : later) {
        // 0 to 40 followed by 40 to 100 in the same rank becomes 0 to 100. A stretch that
        // completed its rank is not extended, and the threshold needs no update because the rank
        // is the same.
        if (!earlier.empty() && !earlier.back().rankReached &&
            earlier.back().rank == segment.rank && earlier.back().to == segment.from) {
            earlier.back().to = segment.to;
            earlier.back().rankReached = segment.rankReached;
            earlier.back().reward = segment.reward;
            continue;
        }
        earlier.push_back(segment);
    }
}

} // namespace game
