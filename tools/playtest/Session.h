#pragma once

#include <string>
#include <vector>

namespace playtest {

class Player;

struct RunResult {
    int distance = 0;    // the run's own distance units
    int world = 0;       // the world the frog stands in at the end
    float seconds = 0.f; // from the first tap to the end of time
    int falls = 0;       // times the frog was put back after a fall
    int crates = 0;      // crates it ran into
    int clocks = 0;      // clocks it took
    // Seconds from the first tap to the frog's reaching the islands of world 2, 3, ...
    std::vector<float> worldTimes;
};

// Points the engine at the assets and reads the tuning; false when the assets are missing.
bool PrepareEngine(const std::string& assets);

// From now on, the runs of `player` named `shooter` write a screenshot into `folder` a second
// 1.5 s after the frog reaches the islands of each world ("<seed>_world<N>.png"), on a screen of
// `width` x `height` pixels.
void ShootWorlds(const std::string& folder, int width, int height);

// One run on a fresh profile (the tutorial already seen) and a seeded course, played by
// `player` until the first end of time (or ten minutes of game time).
RunResult PlayRun(Player& player, unsigned seed, bool shoot = false);

} // namespace playtest
