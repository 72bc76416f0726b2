/*
 * Reads regular files into memory under a size limit, and writes files by building a complete copy
 * beside the target before putting it in place. Reading goes through openForReading(), which
 * checks the path, opens it and checks the descriptor again, and then readOpened(), which fills
 * the buffer. A FileWriter needs open(), then write() as often as wanted, then commit() once.
 * FileHandle owns the descriptors, so early returns close them; failures come back as text built
 * from errno, which must be read before another call changes it.
 */
#include "engine/files/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace revline::files {
namespace {

namespace fs = std::filesystem;

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

std::string tooLarge(std::size_t size, std::size_t limit) {
    return "is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(limit) + ")";
}

std::string lastError() { return std::strerror(errno); }

std::string unreadable(int err) { return std::string("cannot be read (") + std::strerror(err) + ")"; }

// What stopped an open or stat of `path` with `err`: nothing there at all, or something in the way.
ReadStatus classifyMissing(const fs::path& path, int err, std::string& problem) {
    struct stat st {};
    // stat() and open() follow links, so ENOENT also comes from a link whose target is gone;
    // lstat() looks at the link itself. The caller passes err in because lstat() may overwrite
    // errno.
    if (err == ENOENT) {
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            problem = "is a link to nothing";
            return ReadStatus::Refused;
        }
        return ReadStatus::Missing;
    }
    problem = unreadable(err);
    return ReadStatus::Refused;
}

// Six letters and digits no other writer is likely to pick at the same moment.
std::string uniqueSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string s(6, 'x');
    // The array size counts the terminating zero, so one is taken off and the index runs from 0 to
    // 61.
    for (char& c : s) c = kLetters[random() % (sizeof kLetters - 1)];
    return s;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take only part of the bytes; the loop sends the rest and repeats an
        // interrupted call.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for lastError() to report.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileHandle::close() {
    // Given up before closing, so the destructor cannot close the same number again, even when
    // close() fails. An empty handle counts as success.
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
}

std::string notAFileProblem(const fs::path& path) {
    struct stat st {};
    // Empty also when stat() fails, so an empty answer does not prove that a file is there.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return kindOf(st.st_mode);
}

OpenedFile openForReading(const fs::path& file, std::size_t limit) {
    OpenedFile r;
    // Looked at before opening: opening a FIFO waits for a writer, and some devices act on it.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        r.status = classifyMissing(file, errno, r.problem);
        return r;
    }
    // Set ahead for the checks below, which then only have to fill in the problem.
    r.status = ReadStatus::Refused;
    if (!S_ISREG(st.st_mode)) {
        r.problem = kindOf(st.st_mode);
        return r;
    }
    // Non-blocking, in case something else was put there since.
    FileHandle fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        r.status = classifyMissing(file, errno, r.problem);
        return r;
    }
    // Asks the descriptor, not the path, so type and size are those of the file really opened. A
    // size equal to the limit is still accepted.
    if (::fstat(fd.get(), &st) != 0) {
        r.problem = unreadable(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.problem = kindOf(st.st_mode);
        return r;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > limit) {
        r.problem = tooLarge(size, limit);
        return r;
    }
    r.status = ReadStatus::Ok;
    r.handle = std::move(fd);
    r.size = size;
    return r;
}

namespace {

// Reads up to `most` bytes of an opened file.
FileBytes readOpened(OpenedFile opened, std::size_t most) {
    FileBytes r;
    r.status = opened.status;
    r.problem = std::move(opened.problem);
    if (r.status != ReadStatus::Ok) return r;
    r.bytes.resize(std::min(opened.size, most));
    std::size_t done = 0;
    for (;;) {
        // The size found at opening is only a first guess. With a large `most`, a 100-byte file
        // fills its 100 bytes, the buffer grows to 65636, the next read returns 0 and the result
        // is cut back to 100. If the buffer cannot grow, `most` has been reached.
        if (done == r.bytes.size()) r.bytes.resize(std::min(done + 65536, most));
        if (done == r.bytes.size()) break;
        const ssize_t n = ::read(opened.handle.get(), r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadStatus::Refused;
            r.problem = unreadable(errno);
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    r.bytes.resize(done);
    return r;
}

}  // namespace

FileBytes readFile(const fs::path& file, std::size_t limit) {
    // One byte past the limit too: a file still growing must not slip past it.
    FileBytes r = readOpened(openForReading(file, limit), limit == SIZE_MAX ? limit : limit + 1);
    // With a limit of 10, a file that grew to 12 bytes after its size was checked gives 11 here
    // and is refused. SIZE_MAX is passed on unchanged above, since adding one would wrap to 0.
    const std::size_t done = r.bytes.size();
    if (r.ok() && done > limit) {
        r.status = ReadStatus::Refused;
        r.problem = tooLarge(done, limit);
        r.bytes.clear();
    }
    return r;
}

FileBytes readFileStart(const fs::path& file, std::size_t count) {
    // The SIZE_MAX limit lets a file of any size through; `count` alone bounds what is read.
    return readOpened(openForReading(file, SIZE_MAX), count);
}

namespace {

// 0 or the errno that stopped making `dir`.
int makeFoldersBelow(const fs::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // Climbs to the nearest folder that exists, then makes the missing ones from the top down. The
    // root is its own parent, so the comparison ends the climb there.
    if (dir.has_parent_path() && dir.parent_path() != dir)
        if (const int err = makeFoldersBelow(dir.parent_path()); err != 0) return err;
    // EEXIST counts as success because another process may have made the folder since the stat().
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

}  // namespace

bool makeFolders(const fs::path& dir, std::string& error) {
    // A bare file name has an empty parent path, meaning the current folder, so there is nothing
    // to make.
    if (dir.empty()) return true;
    const int err = makeFoldersBelow(dir);
    if (err == 0) return true;
    error = "cannot make " + dir.string() + " (" + std::strerror(err) + ")";
    return false;
}

void syncFolder(const fs::path& dir) {
    FileHandle fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

FileWriter::FileWriter(fs::path target) : target_(std::move(target)) {}

FileWriter::~FileWriter() {
    // commit() clears temporary_ once the file is in place, so only an unfinished copy is removed.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool FileWriter::open(std::string& error) {
    if (!makeFolders(target_.parent_path(), error)) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The copy goes into the target's own folder because rename() cannot cross file systems.
        // For save.dat the name could be save.dat.k3Zp0a.tmp.
        std::string name = target_.string();
        name += '.';
        name += uniqueSuffix();
        name += ".tmp";
        FileHandle fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644));
        if (fd.valid()) {
            handle_ = std::move(fd);
            temporary_ = std::move(name);
            return true;
        }
        // Only a name already taken is worth another try with a new suffix.
        if (errno != EEXIST) break;
    }
    error = lastError();
    return false;
}

bool FileWriter::write(std::string_view bytes, std::string& error) {
    if (writeAll(handle_.get(), bytes)) return true;
    error = lastError();
    return false;
}

bool FileWriter::commit(const WriteOptions& options, std::string& error) {
    // The contents are synced before the rename, or a power cut could leave the final name on an
    // incomplete file. close() is checked too, since some file systems report a failed write only
    // there.
    if (::fsync(handle_.get()) != 0 || !handle_.close()) {
        error = lastError();
        return false;
    }
    // rename() replaces the target in one step. For Keep, RENAME_NOREPLACE fails if the target
    // exists; where the flag is not supported, link() refuses likewise, and on success the
    // temporary name is removed.
    if (options.ifPresent == IfPresent::Replace) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error = lastError();
            return false;
        }
    } else if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
        // A file system without the flag: a link fails just the same where something is there.
        if ((errno != EINVAL && errno != ENOSYS) || ::link(temporary_.c_str(), target_.c_str()) != 0) {
            error = lastError();
            return false;
        }
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    if (options.durability == Durability::Durable) syncFolder(target_.parent_path());
    return true;
}

bool writeFile(const fs::path& file, std::string_view bytes, std::string& error, const WriteOptions& options) {
    FileWriter writer(file);
    // Each step runs only if the one before succeeded; after a failure the writer's destructor
    // removes the copy.
    return writer.open(error) && writer.write(bytes, error) && writer.commit(options, error);
}

}  // namespace revline::files
