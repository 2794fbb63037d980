/*
 * Tries once for an exclusive lock, without waiting for another holder, and records the outcome;
 * the open descriptor is what keeps the lock.
 */
#include "StoreLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell {

StoreLock::StoreLock(const std::string& storePath) {
    const std::string path = storePath + ".lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so a lock file that can only be read still serves.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    // errno is read before close, which may change it.
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Absent;
    ::close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace shell
