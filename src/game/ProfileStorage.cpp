#include "game/ProfileStorage.h"

#include "game/Profile.h"
#include "serialization/JsonText.h"

#include <limits>

namespace game {

int SubscribeProfileSaver(pond::SettingsStore& store) {
    return Profile::instance() += [&store](const std::string&) {
        store.setStringForKey(kProfileStoreKey,
                              serialization::serialize(Profile::instance().getValues()));
    };
}

void RestoreProfile(const pond::SettingsStore& store) {
    const std::string text = store.getStringForKey(kProfileStoreKey, "");
    if (text.empty()) return;
    Profile::instance().replaceValues(serialization::deserialize<pond::ValueMap>(text.c_str()));
}

void GrantFirstLaunchReward(pond::SettingsStore& store) {
    if (store.getBoolForKey(kFirstLaunchRewardStoreKey, false)) return;
    Profile& profile = Profile::instance();
    const int balance = profile.getValue<int>(Profile::FrogbucksKey, 0);
    // A balance already near the top stays there rather than wrapping to a debt.
    const int ceiling = std::numeric_limits<int>::max() - kFirstLaunchReward;
    profile.setValue<int>(Profile::FrogbucksKey, balance > ceiling ? std::numeric_limits<int>::max()
                                                                   : balance + kFirstLaunchReward);
    store.setBoolForKey(kFirstLaunchRewardStoreKey, true);
}

} // namespace game
