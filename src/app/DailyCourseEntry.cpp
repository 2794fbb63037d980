#include "app/GameEntry.h"

#include "game/CalendarDate.h"
#include "scenes/MainMenuController.h"

#include <pond/scene/Director.h>

namespace app {

bool IsDay(const std::string& date) { return game::ParseCalendarDate(date).has_value(); }

void SetToday(const std::string& date) {
    if (const std::optional<game::CalendarDate> day = game::ParseCalendarDate(date))
        game::SetToday(day);
}

std::string GetToday() { return game::FormatCalendarDate(game::Today()); }

// Only the main menu listens for the event, so anywhere else it is heard by nobody.
void OpenDailyCourse() {
    pond::Director::getInstance().getEventDispatcher().dispatchCustomEvent(
        scenes::MainMenuController::kDailyCourseEvent);
}

} // namespace app
