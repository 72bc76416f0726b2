/*
 * Stores one encoded ghost per scene, as a file or in a map shared through the engine, and reads
 * it back. The constructor picks the place once from the progress store's path: an empty
 * `directory_` means memory, and save and load both branch on it. Saving encodes the lap, writes
 * and flushes a temporary file, then renames it into place. Loading fetches the bytes, lets
 * GhostRecording::decode judge them and compares the scene name.
 */
#include "game/driving/GhostFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

// Ghosts of a store that lives in memory, per engine.
struct MemoryGhosts {
    std::map<std::string, std::vector<std::uint8_t>> bytes;
};

// Far more than the longest recording takes: anything bigger is not read at all.
constexpr std::uintmax_t kMaxFileBytes = 2u << 20;

// Owns one descriptor, so the early returns in save do not leak it. Copying is deleted because two
// owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the error a close can carry for a file being written.
    bool close() {
        const int fd = fd_;
        // Cleared before the call, so the destructor does not close the number again even when
        // close reports an error.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// One write may take fewer bytes than asked: if 600 of 1000 go out, the next round offers the
// remaining 400. A call interrupted by a signal is simply repeated.
bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads errno, so it must run before another system call can change it; save builds this text
// before it unlinks the temporary file.
std::string failure(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

GhostFiles::GhostFiles(Engine& engine) : engine_(engine) {
    const std::string& store = engine.prefs().path();
    // A store file saves/progress gives the directory saves/ghosts, which save creates when it is
    // first needed.
    if (store != ":memory:" && !store.empty()) directory_ = (fs::path(store).parent_path() / "ghosts").string();
}

// With no slash or dot allowed, a scene can only name a file directly inside the ghost directory.
// The length limit is the one encode cuts names to, so an accepted name is stored whole and still
// matches when load compares it.
bool GhostFiles::usableName(const std::string& scene) {
    if (scene.empty() || scene.size() > GhostRecording::kMaxNameLength) return false;
    for (char c : scene)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::string GhostFiles::pathFor(const std::string& scene) const {
    if (directory_.empty() || !usableName(scene)) return {};
    return (fs::path(directory_) / (scene + ".ghost")).string();
}

bool GhostFiles::save(const GhostRecording& ghost, std::string& problem) {
    if (!usableName(ghost.scene)) {
        problem = "scene name \"" + ghost.scene + "\" cannot name a ghost file";
        return false;
    }
    const std::vector<std::uint8_t> bytes = ghost.encode();
    if (directory_.empty()) {
        engine_.shared<MemoryGhosts>().bytes[ghost.scene] = bytes;
        return true;
    }
    const std::string path = pathFor(ghost.scene);
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    fs::create_directories(directory_, ec);
    if (ec) {
        problem = directory_ + ": " + ec.message();
        return false;
    }
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        problem = failure(temporary);
        return false;
    }
    // Each step runs only if the one before it worked. The explicit close belongs to the test
    // because the destructor would drop its error.
    if (!writeAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close()) {
        problem = failure(temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = failure(path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    FileDescriptor dir(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is ignored, since the new file already stands under its final name.
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

GhostFiles::Read GhostFiles::load(const std::string& scene, GhostRecording& out, std::string& problem) const {
    std::vector<std::uint8_t> bytes;
    if (directory_.empty()) {
        const auto& shelf = engine_.shared<MemoryGhosts>().bytes;
        const auto it = shelf.find(scene);
        if (it == shelf.end()) return Read::Missing;
        bytes = it->second;
    } else {
        const std::string path = pathFor(scene);
        std::error_code ec;
        // An unusable name has an empty path, so it counts as missing rather than damaged.
        if (path.empty() || !fs::exists(path, ec)) return Read::Missing;
        const auto size = fs::file_size(path, ec);
        // Tested before the buffer is sized from it. The largest recording has 30000 samples of 32
        // bytes, 960000 bytes plus a short header.
        if (ec || size > kMaxFileBytes) {
            problem = ec ? ec.message() : "too large";
            return Read::Damaged;
        }
        std::ifstream in(path, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            problem = "cannot be read";
            return Read::Damaged;
        }
    }
    auto ghost = GhostRecording::decode(bytes, problem);
    if (!ghost) return Read::Damaged;
    // Catches a file copied or renamed to another map's name, which decodes without complaint.
    if (ghost->scene != scene) {
        problem = "recorded on " + ghost->scene;
        return Read::Damaged;
    }
    // The only write to `out`, so the caller's recording is unchanged after Missing or Damaged.
    out = std::move(*ghost);
    return Read::Loaded;
}

}  // namespace revline
