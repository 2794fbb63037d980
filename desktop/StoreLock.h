#pragma once

#include <string>

namespace shell {

// One game per settings store: an exclusive lock on "<store>.lock" beside the store, held while
// this lives. The kernel lets go of it when the process ends, however it ends, so a killed game
// never leaves its store locked.
class StoreLock {
public:
    enum class State {
        Held,   // this game has the store
        Busy,   // another game holds it
        Absent, // no lock file can be made (a read-only folder): nothing to share the store with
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
