#pragma once

#include "base/Delegate.h"

namespace platform {

// Cloud save. There is none on this platform: it is never available and never changes, so the
// main menu may synchronise unconditionally.
class iCloudManager {
public:
    virtual ~iCloudManager() = default;

    static iCloudManager& shared();

    virtual void init() {}
    virtual bool isAvailable() const { return false; }
    virtual void synchronize() {}

    Delegate<> dataChanged; // the cloud copy changed; never notified here

protected:
    iCloudManager() = default;
    iCloudManager(const iCloudManager&) = delete;
    iCloudManager& operator=(const iCloudManager&) = delete;
};

} // namespace platform
