#pragma once

#include <string>

namespace shell {

// One game per settings store: an exclusive lock on the store's own file, held while this lives.
// The lock belongs to the file itself (its device and inode), so every path that reaches it, a
// symbolic link, a hard link or another spelling of the folder, meets the same lock. The kernel
// lets go of it when the process ends, however it ends, so a killed game never leaves its store
// locked. The file is made (empty, which the store reads as new) when it is missing.
class StoreLock {
public:
    enum class State {
        Held,       // this game has the store
        Busy,       // another game holds it
        Absent,     // no file can be opened there (a read-only folder): nothing to share
        Unsupported // the filesystem has no locks: the game runs, unguarded (said in one line)
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Absent;
};

} // namespace shell
