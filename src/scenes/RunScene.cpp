// What a run takes from the services around it, one function each.
#include "scenes/RunScene.h"

#include "flurry/FlurryAgent.h"
#include "game/AchievementsManager.h"
#include "game/ExperienceHelper.h"
#include "scenes/LumbrackController.h"
#include "ui/Button.h"

#include <pond/scene/Scene.h>

namespace scenes {

pond::Scene* CreateRunScene() {
    LumbrackController* run = LumbrackController::create();
    return run ? run->getScene() : nullptr;
}

std::string GetSkinAtlasForCurrentRank() {
    game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    helper.load(); // every run reads the tuning and the profile afresh
    return game::ExperienceHelper::GetSkinResourceId(helper.getRank());
}

void LogRunEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    flurry::FlurryAgent::logEvent(name, parameters);
}

void ReportHighscore(const std::string& name, int value) {
    game::AchievementsManager::instance().reportHighscore(name, value);
}

bool IsScreenRecordingAvailable() {
    return false;
}

void WhenReleased(ui::Button* button, std::function<void()> action) {
    button->touchEnded += [action = std::move(action)](ui::Button*) { action(); };
}

} // namespace scenes
