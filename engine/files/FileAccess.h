#pragma once
// The one way the game reads and writes files of its own.
//
// Reading takes regular files only: a FIFO, device, socket or folder at the path is refused before
// it is opened (a FIFO would hang the game, some devices act on being opened), and a file bigger than
// its kind may be is refused unread. Links are followed, so a player may link a file from elsewhere.
//
// Writing never opens the target: the bytes go to a fresh file of its own beside it (created with
// O_EXCL | O_NOFOLLOW, so nothing planted there is followed or shared with another copy of the game),
// are synced, and the file is renamed over the target; for durable files the folder is synced too.
// A reader therefore sees the old file or the new one, whole, and a link at the target is replaced,
// never written through.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace revline::files {

// The most a file of each kind may hold (docs/ARCHITECTURE.md lists them).
inline constexpr std::size_t kSettingsLimit = std::size_t{1} << 20;  // settings, window, ads, user-dirs
inline constexpr std::size_t kContentLimit = std::size_t{64} << 20;  // scenes, images, clips, fonts
// An OBJ mesh: a face's few bytes of text can become many vertices, so less than other content.
inline constexpr std::size_t kMeshLimit = std::size_t{16} << 20;
inline constexpr std::size_t kScriptLimit = std::size_t{64} << 20;
inline constexpr std::size_t kSoundCacheLimit = std::size_t{64} << 20;  // ten minutes of generated sound
inline constexpr std::size_t kGhostLimit = std::size_t{2} << 20;
inline constexpr std::size_t kStoreLimit = std::size_t{256} << 20;  // the progress store, read by sqlite
inline constexpr std::size_t kStoreHeaderBytes = 100;

// A file descriptor, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, with the error a close can report for a file being written.
    bool close();

private:
    int fd_ = -1;
};

enum class ReadStatus {
    Ok,
    Missing,  // nothing at the path
    Refused,  // something is there, but not a file the game can read: `problem` says what
};

// A regular file opened for reading.
struct OpenedFile {
    ReadStatus status = ReadStatus::Missing;
    FileHandle handle;
    std::size_t size = 0;
    std::string problem;  // said of the file: "is a FIFO, not a file", "cannot be read (Permission denied)"
};
OpenedFile openForReading(const std::filesystem::path& file, std::size_t limit);

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string problem;
    bool ok() const { return status == ReadStatus::Ok; }
};
// The whole of a regular file of at most `limit` bytes.
FileBytes readFile(const std::filesystem::path& file, std::size_t limit);
// The first `count` bytes (fewer in a shorter file) of a regular file of any size.
FileBytes readFileStart(const std::filesystem::path& file, std::size_t count);

// "is a folder, not a file" and the like, for a path that is not a regular file; empty for one.
std::string notAFileProblem(const std::filesystem::path& path);

enum class Durability {
    Durable,  // the folder is synced after the rename: the new file survives a power cut
    Cache,  // a power cut may bring back the old file, or none
};
enum class IfPresent {
    Replace,
    Keep,  // a file already at the target stays, and the write fails with EEXIST
};
struct WriteOptions {
    Durability durability = Durability::Durable;
    IfPresent ifPresent = IfPresent::Replace;
};

// A file written under a name of its own beside `target` and put in place whole by commit(); one
// that is never committed is removed when the writer goes.
class FileWriter {
public:
    explicit FileWriter(std::filesystem::path target);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Makes the target's folder when missing and the fresh file beside the target.
    bool open(std::string& error);
    bool write(std::string_view bytes, std::string& error);
    bool commit(const WriteOptions& options, std::string& error);
    int fd() const { return handle_.get(); }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileHandle handle_;
};

// The whole file at once. False and `error` (the reason, without the file name) when it failed;
// the target is then as it was.
bool writeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error,
               const WriteOptions& options = {});

// Makes `dir` and its missing parents (private to the player, as the XDG rules ask).
bool makeFolders(const std::filesystem::path& dir, std::string& error);

// Syncs a folder, so renames and new files in it survive a power cut.
void syncFolder(const std::filesystem::path& dir);

}  // namespace revline::files
