#pragma once

#include "base/Delegate.h"

#include <set>
#include <string>
#include <unordered_map>

namespace game {

// Which achievements the player has unlocked and the best value of each named highscore; tells
// its listeners of every new unlock and every improvement (the savers among them keep both in
// the settings store).
class AchievementsManager {
public:
    using Achievements = std::set<std::string>; // byte-wise order, as stored
    using Highscores = std::unordered_map<std::string, int>;

    static AchievementsManager& instance();

    AchievementsManager(const AchievementsManager&) = delete;
    AchievementsManager& operator=(const AchievementsManager&) = delete;

    // Adds `id` and notifies; an id already unlocked, or an empty one, changes nothing.
    void unlockAchievement(const std::string& id);
    // Keeps `value` and notifies when it beats the stored one (any first value does).
    void reportHighscore(const std::string& name, int value);

    const Achievements& getUnlockedAchievements() const { return unlocked_; }
    const Highscores& getHighscores() const { return highscores_; }
    // Replace the content wholesale, telling no one (for restoring at launch); empty ids are
    // left out, with one line on stderr.
    void setUnlockedAchievements(Achievements achievements);
    void setHighscores(Highscores highscores) { highscores_ = std::move(highscores); }

    Delegate<std::string const&> achievementUnlocked;
    Delegate<std::string const&, int> highscoreImproved;

private:
    AchievementsManager() = default;

    Achievements unlocked_;
    Highscores highscores_;
};

} // namespace game
