#include "game/ProfileStorage.h"

#include "game/Profile.h"
#include "game/Saturating.h"
#include "game/StoredText.h"
#include "serialization/JsonText.h"

#include <pond/base/Log.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace game {

namespace {

// The profile's numbers: a text or null under one of them reads as 0 for the game, so a text that
// holds a number is taken as that number and anything else is dropped, each said in one line.
constexpr const char* kNumberKeys[] = {"frogbucks", "exp", "rank", "best_score", "best_distance"};

std::optional<double> NumberInText(const std::string& text) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.empty() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void ReadNumbersAsNumbers(pond::ValueMap& values) {
    for (const char* key : kNumberKeys) {
        const auto found = values.find(key);
        if (found == values.end() || found->second.isNumber()) continue;
        const pond::Value& value = found->second;
        const auto number = value.getType() == pond::Value::Type::String
                                ? NumberInText(value.asString())
                                : std::nullopt;
        const std::string shown =
            value.getType() == pond::Value::Type::String ? "the text \"" + value.asString() + "\""
            : value.isNull()                            ? std::string("null")
                                                         : std::string("of another kind");
        if (number) {
            pond::logWarning("the stored profile's " + std::string(key) + " is " + shown +
                             "; read as the number it holds");
            found->second = pond::Value(*number);
        } else {
            pond::logWarning("the stored profile's " + std::string(key) + " is " + shown +
                             ", not a number; read as 0");
            values.erase(found);
        }
    }
}

// No member the game writes comes near this; a larger one (written by something else) would be
// written again with every save, and a save a frame.
constexpr std::size_t kLargestMember = 64 * 1024; // bytes of its JSON text

// Drops members too large to carry along; the whole text was kept aside first (one line each).
void DropOversizedMembers(pond::SettingsStore& store, const std::string& text,
                          pond::ValueMap& values) {
    for (auto member = values.begin(); member != values.end();) {
        const std::size_t size =
            serialization::serialize(pond::ValueMap{{member->first, member->second}}).size();
        if (size <= kLargestMember) {
            ++member;
            continue;
        }
        KeepUnreadableText(store, kProfileStoreKey, text,
                           "its member \"" + member->first + "\" takes " + std::to_string(size) +
                               " bytes");
        member = values.erase(member);
    }
}

} // namespace

int SubscribeProfileSaver(pond::SettingsStore& store) {
    return Profile::instance() += [&store](const std::string&) {
        store.setStringForKey(kProfileStoreKey,
                              serialization::serialize(Profile::instance().getValues()));
    };
}

void RestoreProfile(pond::SettingsStore& store) {
    const bool stored = !store.getStringForKey(kProfileStoreKey, "").empty();
    const std::string text = ReadStoredJson(store, kProfileStoreKey, rapidjson::kObjectType);
    if (!stored) return;
    auto values = serialization::deserialize<pond::ValueMap>(text.c_str());
    if (text.size() > kLargestMember) DropOversizedMembers(store, text, values);
    ReadNumbersAsNumbers(values);
    Profile::instance().replaceValues(std::move(values));
}

void GrantFirstLaunchReward(pond::SettingsStore& store) {
    if (store.getBoolForKey(kFirstLaunchRewardStoreKey, false)) return;
    // A store that could not be read may well hold the mark: this session cannot tell.
    if (store.contentUnknown()) return;
    // The reward and its mark reach the disk together, so no moment of dying grants it twice.
    const pond::SettingsStore::Batch batch(store);
    Profile& profile = Profile::instance();
    const int balance = profile.getValue<int>(Profile::FrogbucksKey, 0);
    profile.setValue<int>(Profile::FrogbucksKey, SaturatingAdd(balance, kFirstLaunchReward));
    store.setBoolForKey(kFirstLaunchRewardStoreKey, true);
}

} // namespace game
