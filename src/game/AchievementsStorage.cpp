#include "game/AchievementsStorage.h"

#include "game/AchievementsManager.h"
#include "game/ProfileStorage.h"
#include "serialization/JsonText.h"

#include <string>
#include <vector>

namespace game {

namespace {

using Highscores = AchievementsManager::Highscores;

} // namespace

AchievementsSavers SubscribeAchievementsSavers(pond::SettingsStore& store) {
    AchievementsManager& manager = AchievementsManager::instance();
    AchievementsSavers ids;
    ids.unlock = manager.achievementUnlocked += [&store](const std::string&) {
        const auto& unlocked = AchievementsManager::instance().getUnlockedAchievements();
        const std::vector<std::string> sorted(unlocked.begin(), unlocked.end());
        store.setStringForKey(kAchievementsStoreKey, serialization::serialize(sorted));
    };
    ids.highscore = manager.highscoreImproved += [&store](const std::string&, int) {
        store.setStringForKey(
            kHighscoresStoreKey,
            serialization::serialize(AchievementsManager::instance().getHighscores()));
    };
    return ids;
}

void RestoreAchievements(const pond::SettingsStore& store) {
    AchievementsManager& manager = AchievementsManager::instance();
    const std::string achievements = store.getStringForKey(kAchievementsStoreKey, "");
    if (!achievements.empty()) {
        const auto ids = serialization::deserialize<std::vector<std::string>>(achievements.c_str());
        manager.setUnlockedAchievements({ids.begin(), ids.end()});
    }
    const std::string highscores = store.getStringForKey(kHighscoresStoreKey, "");
    if (!highscores.empty())
        manager.setHighscores(serialization::deserialize<Highscores>(highscores.c_str()));
}

} // namespace game
