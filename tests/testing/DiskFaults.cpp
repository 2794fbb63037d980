/*
 * Registers itself as SQLite's default VFS and forwards to the one that was default before. Each
 * opened file is a FaultFile whose methods may report an injected error, and otherwise pass the
 * call to the wrapped file. With holding on, writes to named files collect in a map, reads and
 * size queries merge them in, and a sync puts them on disk. Settings, held writes and the hook
 * flag are plain globals shared by all open files, so change the faults only while no other thread
 * is using SQLite.
 */
#include "testing/DiskFaults.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// A pass-through layer over SQLite's own file system that fails operations on request.
namespace testing {

namespace {

// SQLite allocates this as raw memory and passes it around as sqlite3_file*, so base must stay the
// first member for the casts back to hold.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real; // the wrapped layer's file, stored right behind this struct
    const char* name;   // SQLite keeps it valid until the file is closed; null for temporary files
};

// Writes that a disk cache would still hold, by file name, in the order they were made.
struct HeldWrite {
    sqlite3_int64 at;
    std::string bytes;
};
using HeldWrites = std::vector<HeldWrite>;

DiskFaults gFaults;
// Keyed by name rather than by open file, so two connections to one database see each other's held
// writes.
std::map<std::string, HeldWrites> gHeld;
// True while the hook runs, so database work done inside the hook does not call it again.
bool gInHook = false;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gLayer{};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}
const sqlite3_io_methods& io(sqlite3_file* file) {
    return *real(file)->pMethods;
}

// The writes held for the file, or null when it has none.
HeldWrites* held(sqlite3_file* f) {
    const char* const name = reinterpret_cast<FaultFile*>(f)->name;
    if (name == nullptr) return nullptr;
    // Uses find, since operator[] would add an empty entry and the file would then seem to have
    // held writes.
    const auto found = gHeld.find(name);
    return found == gHeld.end() ? nullptr : &found->second;
}

// Writes come in the order made, not by offset, so the last one need not reach furthest: 100 bytes
// at 0 followed by 20 at 50 end at 100.
sqlite3_int64 heldEnd(const HeldWrites& writes) {
    sqlite3_int64 end = 0;
    for (const HeldWrite& write : writes)
        end = std::max(end, write.at + static_cast<sqlite3_int64>(write.bytes.size()));
    return end;
}

// The error an operation reports instead of running, or 0; counts it against the failures left.
int injected(int code) {
    // One count serves every kind of fault. With failures at 2, two operations fail and the third
    // runs; a negative count is never lowered, so it fails for good.
    if (code == 0 || gFaults.failures == 0) return 0;
    if (gFaults.failures > 0) --gFaults.failures;
    ++gFaults.failed;
    return code;
}

// Runs the hook once the work is done and hands rc on unchanged, whether it is a success or an
// error.
int afterOperation(int rc) {
    if (gFaults.afterOperation && !gInHook) {
        gInHook = true;
        gFaults.afterOperation();
        gInHook = false;
    }
    return rc;
}

int fileClose(sqlite3_file* f) {
    return io(f).xClose(real(f));
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    const int rc = io(f).xFileSize(real(f), size);
    // Held writes may extend the file beyond what the disk has, so the larger of the two sizes is
    // reported.
    if (const HeldWrites* writes = held(f); rc == SQLITE_OK && writes != nullptr)
        *size = std::max(*size, heldEnd(*writes));
    return rc;
}
// The disk's bytes with the held writes laid over them, later ones over earlier ones.
int fileRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    if (const int error = injected(gFaults.readError)) return error;
    int rc = io(f).xRead(real(f), out, n, at);
    const HeldWrites* writes = held(f);
    // A short read goes on, because held bytes may supply the missing part; the wrapped read has
    // zeroed the rest of the buffer, so gaps read as zeros.
    if (writes == nullptr || (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)) return rc;
    for (const HeldWrite& write : *writes) {
        // The overlap of both ranges: reading 100 bytes at 50 against a held write of 60 bytes at
        // 120 gives 120 to 150, so 30 bytes go to out + 70.
        const sqlite3_int64 from = std::max(at, write.at);
        const sqlite3_int64 to =
            std::min(at + n, write.at + static_cast<sqlite3_int64>(write.bytes.size()));
        if (from < to)
            std::memcpy(static_cast<char*>(out) + (from - at),
                        write.bytes.data() + (from - write.at), static_cast<size_t>(to - from));
    }
    sqlite3_int64 size = 0;
    // The read counts as complete only if the merged file covers all of it: with 4096 bytes on
    // disk and 4096 held behind them, reading the second 4096 succeeds.
    if (rc == SQLITE_IOERR_SHORT_READ && fileSize(f, &size) == SQLITE_OK && at + n <= size)
        rc = SQLITE_OK;
    return rc;
}
int fileWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    if (const int error = injected(gFaults.writeError)) return error;
    const char* const name = reinterpret_cast<FaultFile*>(f)->name;
    // A temporary file has no name to hold its writes under, so they go straight to disk.
    if (!gFaults.holdUnsynced || name == nullptr)
        return afterOperation(io(f).xWrite(real(f), in, n, at));
    // The bytes are copied because the caller's buffer need only last for this call.
    gHeld[name].push_back({at, std::string(static_cast<const char*>(in), static_cast<size_t>(n))});
    return afterOperation(SQLITE_OK);
}
// Truncation reaches the disk at once; held writes past the new end are cut off with it.
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (HeldWrites* writes = held(f)) {
        for (HeldWrite& write : *writes) {
            if (write.at >= size)
                write.bytes.clear();
            else if (write.at + static_cast<sqlite3_int64>(write.bytes.size()) > size)
                write.bytes.resize(static_cast<size_t>(size - write.at));
        }
    }
    return afterOperation(io(f).xTruncate(real(f), size));
}
int fileSync(sqlite3_file* f, int flags) {
    // Checked before any held write goes out, so an injected sync failure leaves them all held.
    if (const int error = injected(gFaults.syncError)) return error;
    if (HeldWrites* writes = held(f)) {
        // Written in the order made, so that where writes overlap the latest bytes win.
        for (const HeldWrite& write : *writes) {
            const int rc = io(f).xWrite(real(f), write.bytes.data(),
                                        static_cast<int>(write.bytes.size()), write.at);
            // The whole list stays held, and the next sync writes it again from the start.
            if (rc != SQLITE_OK) return rc;
        }
        gHeld.erase(reinterpret_cast<FaultFile*>(f)->name);
    }
    return afterOperation(io(f).xSync(real(f), flags));
}
int fileLock(sqlite3_file* f, int level) {
    if (const int error = injected(gFaults.lockError)) return error;
    return io(f).xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return io(f).xUnlock(real(f), level);
}
int fileReserved(sqlite3_file* f, int* out) {
    return io(f).xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return io(f).xFileControl(real(f), op, arg);
}
int fileSector(sqlite3_file* f) {
    return io(f).xSectorSize(real(f));
}
int fileTraits(sqlite3_file* f) {
    return io(f).xDeviceCharacteristics(real(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // The shared-memory methods exist only from version 2 of the method table on.
    return io(f).iVersion >= 2 ? io(f).xShmMap(real(f), region, size, extend, out) : SQLITE_IOERR;
}
// In WAL mode a writer takes its lock in the shared-memory index, not on the file.
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    constexpr int kTaking = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
    // Only taking an exclusive lock can fail here; shared locks and releases pass, so readers
    // carry on.
    if ((flags & kTaking) == kTaking)
        if (const int error = injected(gFaults.lockError)) return error;
    return io(f).xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    io(f).xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int remove) {
    return io(f).xShmUnmap(real(f), remove);
}
int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    // Mapped reads came with version 3; for an older file, a null pointer with SQLITE_OK makes
    // SQLite read the page the ordinary way.
    if (io(f).iVersion >= 3) return io(f).xFetch(real(f), at, n, out);
    *out = nullptr;
    return SQLITE_OK;
}
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return io(f).iVersion >= 3 ? io(f).xUnfetch(real(f), at, p) : SQLITE_OK;
}

// Filled by position, so the order must match SQLite's struct. It claims version 3 whatever the
// wrapped file offers, which is why shmMap, fetch and unfetch check that file's version
// themselves.
const sqlite3_io_methods kFileMethods = {
    3,        fileClose,  fileRead,     fileWrite,   fileTruncate, fileSync,   fileSize,
    fileLock, fileUnlock, fileReserved, fileControl, fileSector,   fileTraits, shmMap,
    shmLock,  shmBarrier, shmUnmap,     fetch,       unfetch,
};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* const wrapped = reinterpret_cast<FaultFile*>(file);
    // The room behind the struct is there because installLayer() adds the wrapped layer's szOsFile
    // to the size SQLite allocates.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->name = name;
    if (const int error = injected(gFaults.openError)) {
        // The wrapped file was never opened; null tells SQLite there is nothing to close.
        wrapped->base.pMethods = nullptr;
        return error;
    }
    // CREATE is removed too, since SQLite allows it only together with READWRITE.
    if (gFaults.readOnly && (flags & SQLITE_OPEN_READWRITE) != 0)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = gReal->xOpen(gReal, name, wrapped->real, flags, outFlags);
    // SQLite closes the file through pMethods whenever it is set, even after a failed open.
    wrapped->base.pMethods = wrapped->real->pMethods != nullptr ? &kFileMethods : nullptr;
    return rc;
}

using Symbol = void (*)();
int layerDelete(sqlite3_vfs*, const char* name, int sync) {
    if (gFaults.readOnly) return SQLITE_IOERR_DELETE;
    // Otherwise a new file of the same name would show the deleted one's writes.
    gHeld.erase(name);
    return gReal->xDelete(gReal, name, sync);
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = gReal->xAccess(gReal, name, flags, out);
    // Only the question whether the file is writable is answered no; checks for existence keep the
    // real answer.
    if (gFaults.readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
// This and the functions down to layerTime64 forward with gReal in place of the layer's own
// pointer, as the wrapped VFS expects its own structure.
int layerFullPath(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void layerDlError(sqlite3_vfs*, int n, char* out) {
    gReal->xDlError(gReal, n, out);
}
Symbol layerDlSym(sqlite3_vfs*, void* lib, const char* name) {
    return gReal->xDlSym(gReal, lib, name);
}
void layerDlClose(sqlite3_vfs*, void* lib) {
    gReal->xDlClose(gReal, lib);
}
int layerRandomness(sqlite3_vfs*, int n, char* out) {
    return gReal->xRandomness(gReal, n, out);
}
int layerSleep(sqlite3_vfs*, int micros) {
    return gReal->xSleep(gReal, micros);
}
int layerTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int layerLastError(sqlite3_vfs*, int n, char* out) {
    return gReal->xGetLastError(gReal, n, out);
}
int layerTime64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

void installLayer() {
    // Must come before the registration below, after which the default would be this layer and
    // every call would forward to itself.
    gReal = sqlite3_vfs_find(nullptr);
    gLayer.iVersion = 2;
    gLayer.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
    gLayer.mxPathname = gReal->mxPathname;
    gLayer.zName = "pond-disk-faults";
    gLayer.xOpen = layerOpen;
    gLayer.xDelete = layerDelete;
    gLayer.xAccess = layerAccess;
    gLayer.xFullPathname = layerFullPath;
    gLayer.xDlOpen = layerDlOpen;
    gLayer.xDlError = layerDlError;
    gLayer.xDlSym = layerDlSym;
    gLayer.xDlClose = layerDlClose;
    gLayer.xRandomness = layerRandomness;
    gLayer.xSleep = layerSleep;
    gLayer.xCurrentTime = layerTime;
    gLayer.xGetLastError = layerLastError;
    gLayer.xCurrentTimeInt64 = layerTime64;
    // The 1 makes it the default. SQLite keeps the pointer, so gLayer has to be a global.
    sqlite3_vfs_register(&gLayer, 1);
}

} // namespace

void setDiskFaults(const DiskFaults& faults) {
    // A static initialiser runs once, on the first call; installing again would make gReal point
    // at the layer itself.
    static const bool installed = (installLayer(), true);
    (void)installed;
    // Replaces the counters too, so failed starts again from the value passed in, 0 by default.
    gFaults = faults;
    gHeld.clear();
}

// Refers to the live settings, so a kept reference shows the counters moving and later changes of
// faults.
const DiskFaults& diskFaults() {
    return gFaults;
}

} // namespace testing
