#pragma once

#include <functional>
#include <map>
#include <string>

namespace pond {
class Scene;
}

namespace ui {
class Button;
}

namespace scenes {

// A new run's scene, ready for the director; null when the run cannot be built. The main menu,
// the pause dialog's restart and the results' play-again hand it over.
pond::Scene* CreateRunScene();

// What a run takes from the services around it, one function each.

// The sprite sheet of the frog skin for the player's rank.
std::string GetSkinAtlasForCurrentRank();
// An analytics event with its parameters.
void LogRunEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
// A new best score, under the highscore's name.
void ReportHighscore(const std::string& name, int score);
// Whether the screen can be recorded on this device.
bool IsScreenRecordingAvailable();
// Calls `action` when a touch on the button is released on it.
void WhenReleased(ui::Button* button, std::function<void()> action);

} // namespace scenes
