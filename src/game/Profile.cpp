/*
 * Keeps named values in one map, where a read falls back to the caller's default. Writes of both
 * types go through store(), which changes the map before it calls the listeners, so a listener
 * that reads the profile back finds the new value.
 */
#include "game/Profile.h"

namespace game {

Profile& Profile::instance() {
    static Profile profile;
    return profile;
}

bool Profile::containsValue(const std::string& key) const {
    return values_.contains(key);
}

template <> int Profile::getValue<int>(const std::string& key, const int& defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.isNumber() ? found->second.asInt()
                                                              : defaultValue;
}

template <> bool Profile::getValue<bool>(const std::string& key, const bool& defaultValue) const {
    // Unlike the int read, this one does not check the kind: a stored number goes through asBool()
    // too, and the default serves only an absent key.
    const auto found = values_.find(key);
    return found != values_.end() ? found->second.asBool() : defaultValue;
}

template <> void Profile::setValue<int>(const std::string& key, const int& value) {
    store(key, pond::Value(value));
}

template <> void Profile::setValue<bool>(const std::string& key, const bool& value) {
    store(key, pond::Value(value));
}

void Profile::store(const std::string& key, pond::Value value) {
    values_[key] = std::move(value);
    // A copy of the key: a listener may replace the map the key came from.
    const std::string written = key;
    (*this)(written);
}

} // namespace game
