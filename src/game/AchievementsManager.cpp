/*
 * Records unlocks and best scores, storing each change before notifying, so listeners can read the
 * new state back.
 */
#include "game/AchievementsManager.h"

namespace game {

AchievementsManager& AchievementsManager::instance() {
    static AchievementsManager manager;
    return manager;
}

void AchievementsManager::unlockAchievement(const std::string& id) {
    if (!unlocked_.insert(id).second) return;
    achievementUnlocked(id);
}

void AchievementsManager::reportHighscore(const std::string& name, int value) {
    const auto [entry, inserted] = highscores_.try_emplace(name, value);
    if (!inserted) {
        // A tie is no improvement: with 50 stored, 50 is dropped and 51 is reported.
        if (entry->second >= value) return;
        entry->second = value;
    }
    highscoreImproved(name, value);
}

} // namespace game
