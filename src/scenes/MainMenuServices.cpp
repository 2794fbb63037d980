#include "scenes/MainMenuServices.h"

#include "game/GameplayConfig.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"

namespace scenes {

namespace {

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
    const pond::ValueVector thresholds =
        game::GameplayConfig::Get<pond::ValueVector>("experiences");
    RankProgress progress;
    progress.name = l10n::tr("rank_1");
    progress.experience = game::Profile::instance().getValue<int>(game::Profile::ExperienceKey, 0);
    progress.toNextRank = thresholds.empty() ? 0 : thresholds.front().asInt();
    return progress;
}

std::string MenuSkinSheetForCurrentRank() {
    return "mm_char_default.plist";
}

} // namespace scenes
