#pragma once

#include <pond/platform/SettingsStore.h>

// Keeping the profile in the settings store: saved after every write, restored once at launch,
// and the one-time first-launch reward. Also names every key the game keeps in the store.
namespace game {

inline constexpr char kProfileStoreKey[] = "profile";           // JSON object text
inline constexpr char kAchievementsStoreKey[] = "achievements"; // JSON array text
inline constexpr char kHighscoresStoreKey[] = "highscores";     // JSON object text
inline constexpr char kFirstLaunchRewardStoreKey[] = "firstLaunchReward";
inline constexpr char kLanguageStoreKey[] = "lang"; // empty: device language
inline constexpr char kSoundOnStoreKey[] = "SoundOn";
inline constexpr char kMusicOnStoreKey[] = "MusicOn";
inline constexpr char kRatedStoreKey[] = "rated";
inline constexpr char kMainMenuOpenCounterStoreKey[] = "mainMenuOpenCounter";
inline constexpr char kTutorialStoreKey[] = "tutorial";

inline constexpr int kFirstLaunchReward = 5000; // frogbucks

// Subscribes the listener that stores the whole profile under "profile" after every write.
// Returns its id; the game never removes it. `store` must outlive the subscription.
int SubscribeProfileSaver(pond::SettingsStore& store = pond::SettingsStore::getInstance());

// Replaces the profile's content with the text under "profile", without notifying; invalid
// text gives an empty profile (and is kept aside, see StoredText.h), an absent or empty one keeps
// the profile as it is.
void RestoreProfile(pond::SettingsStore& store = pond::SettingsStore::getInstance());

// Adds kFirstLaunchReward frogbucks through the normal write path, once per installation
// (marked by "firstLaunchReward" in the store, not by the profile's content); the saved profile
// and the mark are one transaction.
void GrantFirstLaunchReward(pond::SettingsStore& store = pond::SettingsStore::getInstance());

} // namespace game
