#pragma once

#include <functional>
#include <map>
#include <string>

namespace pond {
class Application;
}

namespace app {

// The library entry: the activity layer asks for the game's one application object, created on
// the first call and kept for the life of the process.
pond::Application* GetApplication();

// Lets the activity layer hear the game's analytics events (before launch; none by default).
using AnalyticsSink =
    std::function<void(const std::string& event, const std::map<std::string, std::string>& params)>;
void SetAnalyticsSink(AnalyticsSink sink);

// Developer tools: with developer mode on, OpenTuningScreen() pauses a running run and shows
// the tuning screen over it (elsewhere it does nothing). Off unless the activity layer turns
// it on.
void SetDeveloperMode(bool on);
void OpenTuningScreen();

// A device played with a mouse (before launch): its texts say "Click" where a touch screen's
// say "Tap".
void UseMouseWording();

// Whether `date` names a day as "YYYY-MM-DD".
bool IsDay(const std::string& date);
// The day whose course the menu's day's-course button lays, as "YYYY-MM-DD" (UTC); any other
// text keeps the clock's date, which is also what holds without a call.
void SetToday(const std::string& date);
std::string GetToday(); // "YYYY-MM-DD"
// Opens the day's course from the main menu as its button does; elsewhere nothing happens.
void OpenDailyCourse();

// Stands in for the ad service where there is no Java side (before launch): rewarded videos and
// interstitials are always available, and a shown video rewards and closes after
// `videoSeconds` of game time. For demos and tests of the video paths; off by default.
void UseStandInAds(float videoSeconds);

} // namespace app
