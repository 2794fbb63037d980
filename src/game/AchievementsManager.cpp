/*
 * Keeps unlocked ids and best scores in memory for one shared manager, storing each change before
 * calling the delegate, so a listener that reads the manager back sees the new state.
 */
#include "game/AchievementsManager.h"

#include <pond/base/Log.h>

namespace game {

AchievementsManager& AchievementsManager::instance() {
    static AchievementsManager manager;
    return manager;
}

void AchievementsManager::unlockAchievement(const std::string& id) {
    if (id.empty() || !unlocked_.insert(id).second) return;
    achievementUnlocked(id);
}

void AchievementsManager::setUnlockedAchievements(Achievements achievements) {
    if (achievements.erase("") > 0)
        pond::logWarning("achievements: stored entries that name no achievement were skipped");
    unlocked_ = std::move(achievements);
}

void AchievementsManager::reportHighscore(const std::string& name, int value) {
    // With 50 stored, 40 or another 50 returns silently and 51 notifies.
    const auto [entry, inserted] = highscores_.try_emplace(name, value);
    if (!inserted) {
        if (entry->second >= value) return;
        entry->second = value;
    }
    highscoreImproved(name, value);
}

} // namespace game
