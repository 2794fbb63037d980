#pragma once

#include <functional>

namespace testing {

// Failures a file layer under SQLite reports in place of doing the work, as SQLite result codes
// (SQLITE_FULL, SQLITE_IOERR_WRITE, ...); 0 lets the operation through. Tests use it to make the
// settings store's disk fail for real, where running as root would ignore file permissions.
struct DiskFaults {
    static constexpr int kForGood = -1;

    int openError = 0;  // opening a file
    int readError = 0;
    int writeError = 0;
    int syncError = 0;
    int lockError = 0;  // taking a lock (SQLITE_BUSY: another program holds it), on the file or
                        // in the write-ahead log's shared-memory index
    int failures = kForGood; // how many operations fail before the disk works again
    int failed = 0;          // how many did: the layer counts them here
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
// The faults in force, with the count of operations that failed.
const DiskFaults& diskFaults();

} // namespace testing
