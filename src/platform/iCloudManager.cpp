/*
 * Supplies the one shared cloud-save object, made on first use.
 */
#include "platform/iCloudManager.h"

namespace platform {

iCloudManager& iCloudManager::shared() {
    static iCloudManager manager;
    return manager;
}

} // namespace platform
