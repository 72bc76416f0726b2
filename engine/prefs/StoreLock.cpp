#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace revline {

StoreLock StoreLock::acquire(const std::string& storePath) {
    StoreLock lock;
    if (storePath.empty() || storePath == ":memory:") return lock;
    lock.lockPath_ = storePath + ".lock";
    const std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    int fd = ::open(lock.lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    // A lock file another user made may still be readable, and a read lock file locks as well.
    if (fd < 0) fd = ::open(lock.lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return lock;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        lock.fd_ = fd;
        lock.state_ = State::Held;
        return lock;
    }
    lock.state_ = errno == EWOULDBLOCK ? State::Busy : State::Unlocked;
    ::close(fd);
    return lock;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unlocked)),
      lockPath_(std::move(other.lockPath_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unlocked);
        lockPath_ = std::move(other.lockPath_);
    }
    return *this;
}

}  // namespace revline
