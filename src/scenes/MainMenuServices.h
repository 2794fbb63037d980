#pragma once

#include <string>
#include <vector>

// What the main menu asks of the services around it: a store page, which this platform does
// not have, and the player's rank. One small seam each, so the menu's rules can be played
// against other answers. The ad network is supersonic::MediationAgent.
namespace scenes {

// The store as the menu sees it. This platform has none: there is no store page.
class MenuServices {
public:
    virtual ~MenuServices() = default;

    // The answers in force; install() replaces them, null brings back the platform's own.
    static MenuServices& shared();
    static void install(MenuServices* services);

    virtual std::string storeUrl() const { return {}; }
};

// The player's rank as the menu shows it, read afresh from the profile.
struct RankProgress {
    std::string name;   // the rank's localised name
    int experience = 0; // gathered inside the rank
    int toNextRank = 0; // the rank's threshold; 0 or less at the top rank
};
RankProgress CurrentRankProgress();

// The name of the menu frog's sprite sheet for the player's rank (nothing is loaded).
std::string MenuSkinSheetName();
// The frog's sheets a screen may show next: the menu's and the run's for the current rank and,
// for the new skin a rank-up brings, for the next one.
std::vector<std::string> SkinSheetsToPreload();
// The sprite sheet of the menu frog for the player's rank, loaded in place of the previous
// rank's.
std::string MenuSkinSheetForCurrentRank();

} // namespace scenes
