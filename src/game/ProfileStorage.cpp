/*
 * Mirrors the profile into the settings store as one JSON text and reads it back. Restoring has to
 * come before any write made with the saver subscribed, because the first save replaces the stored
 * text with whatever the map holds then. The saver has to be subscribed before the reward is
 * granted, since the new balance reaches the store only through it.
 */
#include "game/ProfileStorage.h"

#include "game/Profile.h"
#include "game/Saturating.h"
#include "game/StoredText.h"
#include "serialization/JsonText.h"

namespace game {

int SubscribeProfileSaver(pond::SettingsStore& store) {
    return Profile::instance() += [&store](const std::string&) {
        store.setStringForKey(kProfileStoreKey,
                              serialization::serialize(Profile::instance().getValues()));
    };
}

void RestoreProfile(pond::SettingsStore& store) {
    // Looked up separately because ReadStoredJson returns an empty string both for an absent text
    // and for an unreadable one, and only the absent one may leave the profile untouched.
    const bool stored = !store.getStringForKey(kProfileStoreKey, "").empty();
    const std::string text = ReadStoredJson(store, kProfileStoreKey, rapidjson::kObjectType);
    if (!stored) return;
    Profile::instance().replaceValues(serialization::deserialize<pond::ValueMap>(text.c_str()));
}

void GrantFirstLaunchReward(pond::SettingsStore& store) {
    if (store.getBoolForKey(kFirstLaunchRewardStoreKey, false)) return;
    // The reward and its mark reach the disk together, so no moment of dying grants it twice.
    const pond::SettingsStore::Batch batch(store);
    Profile& profile = Profile::instance();
    const int balance = profile.getValue<int>(Profile::FrogbucksKey, 0);
    // The subscribed saver runs inside this call, while the batch is open. Near the top the
    // balance stops: 2147480000 plus 5000 gives 2147483647.
    profile.setValue<int>(Profile::FrogbucksKey, SaturatingAdd(balance, kFirstLaunchReward));
    store.setBoolForKey(kFirstLaunchRewardStoreKey, true);
}

} // namespace game
