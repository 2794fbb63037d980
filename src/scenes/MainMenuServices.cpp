/*
 * Answers the menu's questions about the store and the player's rank. The store's answers come
 * from a replaceable object, while the rank functions refresh the shared ExperienceHelper before
 * reading it, so callers need no refresh of their own.
 */
#include "scenes/MainMenuServices.h"

#include "game/ExperienceHelper.h"

namespace scenes {

namespace {

// Not owned: whoever installs an object keeps it alive until another, or null, takes its place.
MenuServices* installed = nullptr;

} // namespace

MenuServices& MenuServices::shared() {
    static MenuServices platform;
    return installed ? *installed : platform;
}

void MenuServices::install(MenuServices* services) {
    installed = services;
}

RankProgress CurrentRankProgress() {
    game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    helper.refresh();
    return {helper.getCurrentRankString(), helper.getExperience(),
            helper.getExperienceToNextRank()};
}

std::string MenuSkinSheetName() {
    game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    helper.refresh();
    return game::ExperienceHelper::GetMenuSkinResourceId(helper.getRank());
}

std::vector<std::string> SkinSheetsToPreload() {
    game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    helper.refresh();
    std::vector<std::string> sheets;
    // At rank 3 the order is menu 3, run 3, menu 4, run 4.
    for (const int rank : {helper.getRank(), helper.getRank() + 1}) {
        sheets.push_back(game::ExperienceHelper::GetMenuSkinResourceId(rank));
        sheets.push_back(game::ExperienceHelper::GetSkinResourceId(rank));
    }
    return sheets;
}

std::string MenuSkinSheetForCurrentRank() {
    // Comes before the load because it refreshes the helper.
    const std::string sheet = MenuSkinSheetName();
    game::ExperienceHelper::instance().loadTexturesForCurrentRank();
    return sheet;
}

} // namespace scenes
