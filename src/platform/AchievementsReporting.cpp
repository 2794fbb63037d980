/*
 * A start-up hook with an empty body, so calling it changes nothing.
 */
#include "platform/AchievementsReporting.h"

void AchievementsReporting::init() {}
