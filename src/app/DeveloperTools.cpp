#include "app/GameEntry.h"

#include "scenes/LumbrackController.h"

#include <pond/scene/Director.h>

namespace app {

namespace {

bool gDeveloperMode = false;

} // namespace

void SetDeveloperMode(bool on) {
    gDeveloperMode = on;
}

// Only a running run listens for the event, so anywhere else it is heard by nobody.
void OpenTuningScreen() {
    if (!gDeveloperMode) return;
    pond::Director::getInstance().getEventDispatcher().dispatchCustomEvent(
        scenes::LumbrackController::kTuningScreenEvent);
}

} // namespace app
