/*
 * Loads a JSON object of tuning values into one table and serves typed reads from it. The first
 * getInstance() call builds the singleton, whose constructor runs load(), so the table is filled
 * before a Get returns. load() also copies eight entries into the public floats. Code that reads
 * those floats directly does not trigger loading and sees 0 until something has called
 * getInstance().
 */
#include "game/GameplayConfig.h"

#include "serialization/JsonDeserializer.h"
#include "serialization/JsonText.h"

#include <pond/platform/FileUtils.h>

#include <rapidjson/document.h>

#include <utility>

namespace game {

// Constant initialisers take effect before dynamic start-up code runs, so they cannot wipe values
// loaded early by another static object.
float GameplayConfig::Gravity = 0.f;
float GameplayConfig::BaseSpeed = 0.f;
float GameplayConfig::MaxSpeed = 0.f;
float GameplayConfig::Acceleration = 0.f;
float GameplayConfig::DifficultyAcceleration = 0.f;
float GameplayConfig::FirstJumpSpeed = 0.f;
float GameplayConfig::SecondJumpSpeed = 0.f;
float GameplayConfig::ThirdJumpSpeed = 0.f;

GameplayConfig& GameplayConfig::getInstance() {
    static GameplayConfig config;
    return config;
}

GameplayConfig::GameplayConfig() { load(); }

void GameplayConfig::load() {
    const std::string text = pond::FileUtils::getInstance().getStringFromFile("gameplay_config.json");
    rapidjson::Document document;
    pond::ValueMap values;
    // A missing, broken or non-object file leaves the table empty: every key reads as empty.
    if (serialization::ParseDocument(document, text.c_str()) && document.IsObject())
        for (const auto& member : document.GetObject())
            values[member.name.GetString()] =
                serialization::JsonDeserializer<pond::Value>::deserialize(member.value);
    // Swapped in whole, so keys from an earlier load do not linger; this must precede the look-ups
    // below, which read values_.
    values_ = std::move(values);
    const std::pair<const char*, float*> statics[] = {
        {"gravity", &Gravity},
        {"baseSpeed", &BaseSpeed},
        {"maxSpeed", &MaxSpeed},
        {"acceleration", &Acceleration},
        {"difficultyAcceleration", &DifficultyAcceleration},
        {"firstJumpSpeed", &FirstJumpSpeed},
        {"secondJumpSpeed", &SecondJumpSpeed},
        {"thirdJumpSpeed", &ThirdJumpSpeed}};
    // Uses lookUp() rather than Get(): during the first load the singleton is still being
    // constructed, and Get() would re-enter getInstance(). Calling load() again overwrites live
    // edits to these floats.
    for (const auto& [key, target] : statics) *target = lookUp(key).asFloat();
}

// operator[] inserts an absent key, so even a read can modify the table.
pond::Value& GameplayConfig::lookUp(const std::string& key) { return values_[key]; }

template <> bool GameplayConfig::Get<bool>(const std::string& key) {
    return getInstance().lookUp(key).asBool();
}
template <> int GameplayConfig::Get<int>(const std::string& key) {
    return getInstance().lookUp(key).asInt();
}
template <> float GameplayConfig::Get<float>(const std::string& key) {
    return getInstance().lookUp(key).asFloat();
}
template <> std::string GameplayConfig::Get<std::string>(const std::string& key) {
    return getInstance().lookUp(key).asString();
}
template <> pond::ValueMap GameplayConfig::Get<pond::ValueMap>(const std::string& key) {
    return std::as_const(getInstance().lookUp(key)).asValueMap();
}
template <> pond::ValueVector GameplayConfig::Get<pond::ValueVector>(const std::string& key) {
    return std::as_const(getInstance().lookUp(key)).asValueVector();
}

} // namespace game
