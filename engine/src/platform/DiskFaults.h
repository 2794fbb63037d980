#pragma once

namespace pond::detail {

// Failures the settings store's disk layer reports in place of doing the work, as SQLite result
// codes (SQLITE_FULL, SQLITE_IOERR_WRITE, ...); 0 lets the operation through. Tests use it to
// make writes fail for real, where running as root would ignore file permissions.
struct DiskFaults {
    int writeError = 0;
    int syncError = 0;
};

// The first call slides a pass-through layer under SQLite as its default file system, so call
// it (with no faults, too) before opening the store under test; later calls change the faults.
void setDiskFaults(const DiskFaults& faults);

} // namespace pond::detail
