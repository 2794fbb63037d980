#pragma once

// Reporting unlocked achievements to a game-services account. There is no such service on this
// platform; start-up still calls init() so that one can be connected without touching it.
class AchievementsReporting {
public:
    AchievementsReporting() = delete;

    static void init();
};
