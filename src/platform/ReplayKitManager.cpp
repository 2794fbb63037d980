/*
 * Supplies the one shared recorder, made on the first call.
 */
#include "platform/ReplayKitManager.h"

namespace platform {

ReplayKitManager& ReplayKitManager::shared() {
    static ReplayKitManager manager;
    return manager;
}

} // namespace platform
