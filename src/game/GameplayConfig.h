#pragma once

#include <pond/base/Value.h>

#include <string>

namespace game {

// The game's tuning values from "gameplay_config.json", read once on first use. The eight
// physics values are also kept as plain floats for the frog's per-frame code (and the tuning
// screen overwrites them live); they are in design-screen widths and multiplied by 1136.
class GameplayConfig {
public:
    static GameplayConfig& getInstance();

    // Typed look-ups; a key the file lacks reads as 0, false or empty (and is then present).
    template <class T>
    static T Get(const std::string& key);

    void load();   // replaces the table from the data file and refreshes the statics

    static float Gravity;
    static float BaseSpeed;
    static float MaxSpeed;
    static float Acceleration;
    static float DifficultyAcceleration;
    static float FirstJumpSpeed;
    static float SecondJumpSpeed;
    static float ThirdJumpSpeed;

private:
    GameplayConfig();
    pond::Value& lookUp(const std::string& key);

    pond::ValueMap values_;
};

template <> bool GameplayConfig::Get<bool>(const std::string& key);
template <> int GameplayConfig::Get<int>(const std::string& key);
template <> float GameplayConfig::Get<float>(const std::string& key);
template <> std::string GameplayConfig::Get<std::string>(const std::string& key);
template <> pond::ValueMap GameplayConfig::Get<pond::ValueMap>(const std::string& key);
template <> pond::ValueVector GameplayConfig::Get<pond::ValueVector>(const std::string& key);

} // namespace game
