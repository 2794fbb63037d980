#include "scenes/RunScore.h"

#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "game/Saturating.h"
#include "scenes/CourseRules.h"
#include "scenes/RunClock.h"
#include "scenes/RunScene.h"

#include <pond/platform/SettingsStore.h>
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

void RunScore::chargeReserved() {
    game::Profile& profile = game::Profile::instance();
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    profile.setValue<int>(game::Profile::FrogbucksKey, std::max(0, balance - reserved_));
    reserved_ = 0;
}

RunOutcome RunScore::settle(int meters) {
    using game::GameplayConfig;
    game::Profile& profile = game::Profile::instance();
    RunOutcome outcome;
    outcome.meters = meters;
    outcome.score =
        ComputeScore(frogsRescued_, meters, GameplayConfig::Get<float>("frogsToPointsCoeff"),
                     GameplayConfig::Get<float>("metersToPointsCoeff"));
    // The run's best marks and its credit are one change: stored together or not at all.
    const pond::SettingsStore::Batch batch(pond::SettingsStore::getInstance());
    if (outcome.score > profile.getValue<int>(game::Profile::BestScoreKey, 0)) {
        profile.setValue<int>(game::Profile::BestScoreKey, outcome.score);
        ReportHighscore("best_score", outcome.score);
        outcome.newBestScore = true;
    }
    if (meters > profile.getValue<int>(game::Profile::BestDistanceKey, 0))
        profile.setValue<int>(game::Profile::BestDistanceKey, meters);
    const std::int64_t credit = 2 * static_cast<std::int64_t>(coinsCollected_ - coinsCredited_);
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    profile.setValue<int>(game::Profile::FrogbucksKey, game::SaturatingAdd(balance, credit));
    coinsCredited_ = coinsCollected_;
    return outcome;
}

void RunScore::showCoins() const {
    labels_.frogbucks->setString(fmt::sprintf("%dx2", coinsCollected_));
}

void RunScore::showBalance() const {
    const int balance = game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0);
    labels_.balance->setString(fmt::format("{0}", std::max(0, balance - reserved_)));
}

} // namespace scenes
