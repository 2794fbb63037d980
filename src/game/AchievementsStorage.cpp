/*
 * Connects the achievements manager to the settings store in both directions. The savers turn the
 * manager's current content into JSON after each change, and the restore reads that JSON back into
 * the manager at launch.
 */
#include "game/AchievementsStorage.h"

#include "game/AchievementsManager.h"
#include "game/ProfileStorage.h"
#include "game/StoredText.h"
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
    // The id passed in is ignored: the whole set is written again, so the stored text does not
    // depend on earlier writes. The lambda holds the store by reference.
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

void RestoreAchievements(pond::SettingsStore& store) {
    AchievementsManager& manager = AchievementsManager::instance();
    // An unreadable text is kept aside first and then read as the empty value it stands for.
    if (!store.getStringForKey(kAchievementsStoreKey, "").empty()) {
        // The check above leaves the manager untouched when nothing is stored.
        const std::string text =
            ReadStoredJson(store, kAchievementsStoreKey, rapidjson::kArrayType);
        const auto ids = serialization::deserialize<std::vector<std::string>>(text.c_str());
        // Building a set from the array drops repeated ids and restores the order.
        manager.setUnlockedAchievements({ids.begin(), ids.end()});
    }
    if (!store.getStringForKey(kHighscoresStoreKey, "").empty()) {
        const std::string text = ReadStoredJson(store, kHighscoresStoreKey, rapidjson::kObjectType);
        manager.setHighscores(serialization::deserialize<Highscores>(text.c_str()));
    }
}

} // namespace game
