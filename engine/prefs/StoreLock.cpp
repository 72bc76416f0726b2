#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace revline {
namespace {

// Opens the store file, or makes it empty where nothing is: never through a link to nothing, never
// a FIFO (non-blocking) or anything else that is not a regular file.
files::FileHandle openStoreFile(const std::string& path, std::string& problem) {
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (const std::string kind = files::notAFileProblem(path); !kind.empty()) {
            problem = kind;
            return {};
        }
        files::FileHandle fd(::open(path.c_str(), O_RDWR | kFlags));
        // A file the player may only read is locked through a read-only descriptor just the same.
        if (!fd.valid() && (errno == EACCES || errno == EROFS))
            fd = files::FileHandle(::open(path.c_str(), O_RDONLY | kFlags));
        if (fd.valid()) return fd;
        if (errno != ENOENT) break;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            problem = "is a link to nothing";
            return {};
        }
        fd = files::FileHandle(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | kFlags, 0644));
        if (fd.valid()) return fd;
        if (errno != EEXIST) break;  // another copy made it a moment ago: open that one
    }
    problem = std::strerror(errno);
    return {};
}

}  // namespace

StoreLock StoreLock::acquire(const std::string& storePath) {
    StoreLock lock;
    if (storePath.empty() || storePath == ":memory:") return lock;
    if (!files::makeFolders(std::filesystem::path(storePath).parent_path(), lock.problem_)) return lock;
    files::FileHandle fd = openStoreFile(storePath, lock.problem_);
    if (!fd.valid()) return lock;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.problem_ = "is not a regular file";
        return lock;
    }
    int rc;
    do rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno == EWOULDBLOCK) lock.state_ = State::Busy;
        else lock.problem_ = std::string("cannot be locked (") + std::strerror(errno) + ")";
        return lock;
    }
    lock.handle_ = std::move(fd);
    lock.state_ = State::Held;
    return lock;
}

}  // namespace revline
