#pragma once

#include <functional>

namespace pond::detail {

// Failures the settings store's disk layer reports in place of doing the work, as SQLite result
// codes (SQLITE_FULL, SQLITE_IOERR_WRITE, ...); 0 lets the operation through. Tests use it to
// make writes fail for real, where running as root would ignore file permissions.
struct DiskFaults {
    int writeError = 0;
    int syncError = 0;
    // Files are opened for reading only, as in a folder the player may not write to.
    bool readOnly = false;
    // Writes stay in memory until their file is synced, as in a disk cache: the files on disk
    // then hold exactly what a power cut would leave. Reads see the held writes.
    bool holdUnsynced = false;
    // Called after every write, sync and truncation that reached the layer.
    std::function<void()> afterOperation;
};

// The first call slides a pass-through layer under SQLite as its default file system, so call
// it (with no faults, too) before opening the store under test; later calls change the faults.
// Writes still held when the faults change are dropped, as a power cut would.
void setDiskFaults(const DiskFaults& faults);

} // namespace pond::detail
