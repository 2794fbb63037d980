#include "StoreLock.h"

#include <pond/base/Log.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell {

StoreLock::StoreLock(const std::string& storePath) {
    // Through links to the real file; a lock taken on a read-only descriptor counts the same.
    fd_ = ::open(storePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(storePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        state_ = State::Busy;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // The descriptor stays open: closing it would drop the store's own locks on the file.
    state_ = State::Unsupported;
    pond::logWarning("the settings store " + storePath + " cannot be locked (" +
                     std::strerror(error) + "): a second game on it would not be kept out");
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace shell
