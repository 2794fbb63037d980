#pragma once

#include "base/Delegate.h"

namespace platform {

// Screen recording. Not available on this platform, so the recording buttons stay hidden and
// the two notifications never come.
class ReplayKitManager {
public:
    static ReplayKitManager& shared();

    virtual void init() {}
    virtual bool isAvailable() const { return false; }
    virtual void startRecord() {}
    virtual bool isRecording() const { return false; }
    virtual void stopRecord() {}

    Delegate<> recordStarted;  // never notified here
    Delegate<> recordFinished; // never notified here

protected:
    ReplayKitManager() = default;
    ReplayKitManager(const ReplayKitManager&) = delete;
    ReplayKitManager& operator=(const ReplayKitManager&) = delete;
};

} // namespace platform
