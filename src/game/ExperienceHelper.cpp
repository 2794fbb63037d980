/*
 * Keeps the rank and the experience inside it in one shared object, backed by the profile. refresh
 * takes both from the profile and save writes them back, so a gain not saved is lost at the next
 * refresh. There are two ways up: checkNewRank promotes without paying, while incrementExperience
 * pays rewards straight into the profile, ahead of save. The names and skins are worked out from a
 * rank index alone.
 */
#include "game/ExperienceHelper.h"

#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "game/Saturating.h"
#include "l10n/LocalizationManager.h"

#include <pond/platform/SettingsStore.h>
#include <pond/render/SpriteFrame.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace game {

namespace {

// Indexed by rank. An entry fewer than kSkinCount would leave a null name at the end.
constexpr std::array<const char*, ExperienceHelper::kSkinCount> kSkins = {
    "default", "02", "03", "04", "05", "06", "07"};

std::vector<int> intList(const char* key) {
    std::vector<int> list;
    for (const pond::Value& value : GameplayConfig::Get<pond::ValueVector>(key))
        list.push_back(value.asInt());
    return list;
}

// A rank past the last skin keeps the last one earned: a player never goes back to the starter.
const char* skinOf(int rankIndex) {
    if (rankIndex < 0) return kSkins[0];
    // Rank 9 takes index 6, which is "07".
    return kSkins[std::min(rankIndex, ExperienceHelper::kSkinCount - 1)];
}

// The rank whose menu sheet is in the cache, -1 while there is none.
int loadedMenuSkinRank = -1;

} // namespace

ExperienceHelper& ExperienceHelper::instance() {
    static ExperienceHelper helper;
    return helper;
}

ExperienceHelper::ExperienceHelper() {
    load();
}

void ExperienceHelper::load() {
    thresholds_ = intList("experiences");
    rewards_ = intList("rankRewards");
    // Comes after the tables, because promotion compares against thresholds_.
    refresh();
}

void ExperienceHelper::refresh() {
    const Profile& profile = Profile::instance();
    experience_ = profile.getValue<int>(Profile::ExperienceKey, 0);
    rank_ = std::max(0, profile.getValue<int>(Profile::RankKey, 0)); // no rank below the first
    // Changes memory only; the profile keeps the old pair until save.
    checkNewRank();
}

void ExperienceHelper::save() {
    // Experience and rank are one change: stored together or not at all.
    const pond::SettingsStore::Batch batch(pond::SettingsStore::getInstance());
    Profile& profile = Profile::instance();
    profile.setValue<int>(Profile::ExperienceKey, experience_);
    profile.setValue<int>(Profile::RankKey, rank_);
}

int ExperienceHelper::getExperienceToNextRank() const {
    // The whole threshold, not what is still missing: with 30 of 100 collected this gives 100.
    return rank_ >= 0 && rank_ < getRankCount() ? thresholds_[rank_] : 0;
}

int ExperienceHelper::getRankReward(int rankIndex) const {
    return rankIndex >= 0 && rankIndex < static_cast<int>(rewards_.size()) ? rewards_[rankIndex]
                                                                           : 0;
}

void ExperienceHelper::checkNewRank() {
    // With thresholds 100 and 200, an experience of 350 at rank 0 becomes 250 at rank 1, then 50
    // at rank 2.
    while (rank_ < getRankCount() && experience_ >= thresholds_[rank_]) {
        experience_ -= thresholds_[rank_];
        ++rank_;
    }
}

std::vector<ExperienceProgress> ExperienceHelper::incrementExperience(int gain) {
    std::vector<ExperienceProgress> segments;
    long long amount = gain; // wide, so that no sum below can wrap
    int rewardSum = 0;
    bool rankedUp = false;
    // With thresholds 100 and 200, 80 collected and a gain of 50 gives 80 to 100, then 0 to 30 in
    // the next rank. A gain of exactly 20 leaves nothing over, but rankedUp forces one more pass,
    // so the list ends with an empty stretch showing the new rank.
    while (amount >= 1 || rankedUp) {
        // No threshold is left to reach: experience piles up to the limit of int, and the stretch
        // carries threshold 0.
        if (rank_ >= getRankCount()) {
            const int to = SaturatingAdd(experience_, amount);
            segments.push_back({experience_, to, 0, rank_, false, 0});
            experience_ = to;
            break;
        }
        const int threshold = thresholds_[rank_];
        if (experience_ + amount < threshold) {
            const int to = SaturatingAdd(experience_, amount);
            segments.push_back({experience_, to, threshold, rank_, false, 0});
            experience_ = to;
            break;
        }
        const int reward = getRankReward(rank_);
        segments.push_back({experience_, threshold, threshold, rank_, true, reward});
        // Only what was missing is used up. The check above guarantees the gain covers it, so
        // `amount` does not go negative.
        amount -= static_cast<long long>(threshold) - experience_;
        experience_ = 0;
        ++rank_;
        rewardSum = SaturatingAdd(rewardSum, reward);
        rankedUp = true;
    }
    // Paid once for all the ranks completed. The balance is read here, so a credit made just
    // before is kept.
    if (rewardSum != 0) {
        Profile& profile = Profile::instance();
        const int balance = profile.getValue<int>(Profile::FrogbucksKey, 0);
        profile.setValue<int>(Profile::FrogbucksKey, SaturatingAdd(balance, rewardSum));
    }
    return segments;
}

std::string ExperienceHelper::GetRankString(int rankIndex) {
    return l10n::tr(fmt::format("rank_{0}", rankIndex + 1).c_str());
}

std::string ExperienceHelper::GetAchievementId(int rankIndex) {
    // Unlike GetRankString this adds nothing to the index; a caller that means the rank reached
    // passes it already raised.
    return fmt::format("rank_{0}", rankIndex);
}

std::string ExperienceHelper::GetSkinResourceId(int rankIndex) {
    return fmt::format("char_{0}.plist", skinOf(rankIndex));
}

std::string ExperienceHelper::GetMenuSkinResourceId(int rankIndex) {
    return fmt::format("mm_char_{0}.plist", skinOf(rankIndex));
}

void ExperienceHelper::LoadTexturesForRank(int rankIndex) {
    if (loadedMenuSkinRank == rankIndex) return;
    pond::SpriteFrameCache& frames = pond::SpriteFrameCache::getInstance();
    // Removed before the new one is added: ranks past the last skin share a sheet, and the other
    // order would throw out the one just loaded.
    if (loadedMenuSkinRank != -1)
        frames.removeSpriteFramesFromFile(GetMenuSkinResourceId(loadedMenuSkinRank));
    frames.addSpriteFramesWithFile(GetMenuSkinResourceId(rankIndex));
    loadedMenuSkinRank = rankIndex;
}

} // namespace game
