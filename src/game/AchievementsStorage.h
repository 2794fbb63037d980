#pragma once

#include <pond/platform/SettingsStore.h>

// Keeping the unlocked achievements and the highscores in the settings store: each saved after
// every change under its own key, both restored once at launch.
namespace game {

// Subscribes the two savers: the unlocked ids, sorted, as a JSON array under "achievements";
// the whole highscore map as a JSON object of integers under "highscores". The game never
// removes them. `store` must outlive the subscriptions.
struct AchievementsSavers {
    int unlock = 0;    // id on the unlock notification
    int highscore = 0; // id on the highscore notification
};
AchievementsSavers
SubscribeAchievementsSavers(pond::SettingsStore& store = pond::SettingsStore::getInstance());

// Hands the stored sets to the achievements manager without notifying; unreadable text gives an
// empty set or map (and is kept aside, see StoredText.h), an absent or empty one keeps what the
// manager holds.
void RestoreAchievements(pond::SettingsStore& store = pond::SettingsStore::getInstance());

} // namespace game
