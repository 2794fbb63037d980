#pragma once

#include "JsonExercise.h"

#include "game/AchievementsManager.h"
#include "game/AchievementsStorage.h"
#include "game/Profile.h"
#include "game/ProfileStorage.h"
#include "game/Saturating.h"
#include "game/StoredText.h"

#include <pond/platform/SettingsStore.h>

#include <algorithm>
#include <string>
#include <vector>

// What the stored-profile fuzz target does with one input, shared with the test that replays the
// kept inputs. The input holds the stored "profile", "achievements" and "highscores" texts,
// separated by the byte 0x1e. They are restored as at launch, changed once the way a run does,
// and restored again from what was saved. False when a property that must hold for any stored
// texts is broken: an unreadable text is kept aside unchanged, and what was saved reads back as
// what the game held.
namespace fuzzing {

inline std::vector<std::string> StoredTexts(const std::string& input) {
    std::vector<std::string> texts(3);
    std::size_t at = 0;
    for (std::string& text : texts) {
        const std::size_t end = std::min(input.find('\x1e', at), input.size());
        if (at < input.size()) text = input.substr(at, end - at);
        at = end + 1;
    }
    return texts;
}

inline bool KeptAside(const pond::SettingsStore& store, const std::string& key,
                      const std::string& text) {
    for (const auto& [name, value] : store.entries())
        if (name.starts_with(key + ".unreadable-")) return store.getStringForKey(name) == text;
    return false;
}

struct HeldState {
    pond::ValueMap profile;
    game::AchievementsManager::Achievements unlocked;
    game::AchievementsManager::Highscores highscores;
};

inline HeldState Restore(pond::SettingsStore& store) {
    game::Profile::instance().replaceValues({});
    game::AchievementsManager::instance().setUnlockedAchievements({});
    game::AchievementsManager::instance().setHighscores({});
    game::RestoreProfile(store);
    game::RestoreAchievements(store);
    const game::AchievementsManager& manager = game::AchievementsManager::instance();
    return {game::Profile::instance().getValues(), manager.getUnlockedAchievements(),
            manager.getHighscores()};
}

inline bool ExerciseStoredProfile(const std::string& input) {
    const std::vector<std::string> texts = StoredTexts(input);
    const char* const keys[] = {game::kProfileStoreKey, game::kAchievementsStoreKey,
                                game::kHighscoresStoreKey};
    pond::SettingsStore store; // memory only
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i].empty()) store.setStringForKey(keys[i], texts[i]);
    game::Profile& profile = game::Profile::instance();
    game::AchievementsManager& manager = game::AchievementsManager::instance();
    const int profileSaver = game::SubscribeProfileSaver(store);
    const game::AchievementsSavers savers = game::SubscribeAchievementsSavers(store);

    HeldState held = Restore(store);
    bool ok = true;
    const rapidjson::Type roots[] = {rapidjson::kObjectType, rapidjson::kArrayType,
                                     rapidjson::kObjectType};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool unreadable =
            !texts[i].empty() && !game::StoredTextProblem(texts[i], roots[i]).empty();
        if (unreadable && !KeptAside(store, keys[i], texts[i])) ok = false;
    }
    // A run's end: a credit, an unlock and an improved score, each saved at once.
    const int balance = profile.getValue<int>(game::Profile::FrogbucksKey, 0);
    profile.setValue<int>(game::Profile::FrogbucksKey, game::SaturatingAdd(balance, 296));
    manager.unlockAchievement("rank_1");
    const auto best = manager.getHighscores().find("best_score");
    const int score = best == manager.getHighscores().end() ? 0 : best->second;
    manager.reportHighscore("best_score", game::SaturatingAdd(score, 1));
    held.profile = profile.getValues();
    // Stored numbers come back as doubles.
    held.profile[game::Profile::FrogbucksKey] =
        pond::Value(static_cast<double>(profile.getValue<int>(game::Profile::FrogbucksKey, 0)));
    held.unlocked = manager.getUnlockedAchievements();
    held.highscores = manager.getHighscores();

    const HeldState again = Restore(store);
    ok = ok && SameContent(held.profile, again.profile) && held.unlocked == again.unlocked &&
         held.highscores == again.highscores;
    profile -= profileSaver;
    manager.achievementUnlocked -= savers.unlock;
    manager.highscoreImproved -= savers.highscore;
    return ok;
}

} // namespace fuzzing
