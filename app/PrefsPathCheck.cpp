#include "app/PrefsPathCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/files/FileAccess.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::string prefsPathProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return std::string("is ") + kindOf(st.st_mode) + ", not a progress file";
        // A document or a mistyped name must not be taken for a damaged store and moved aside.
        if (st.st_size > 0 && files::readFileStart(path, 1).ok() && !PrefsStore::startsAsAStore(path))
            return "is not a progress file (it is no database); it was left as it is";
        return {};
    }
    if (errno != ENOENT && errno != ENOTDIR) return std::string("cannot be used (") + std::strerror(errno) + ")";
    if (::lstat(path.c_str(), &st) == 0) return "is a link to nothing";
    // Where the file would be made: the nearest folder that is there (the store makes the rest).
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(path, ec).parent_path();
    while (::stat(dir.c_str(), &st) != 0 && dir.has_relative_path()) dir = dir.parent_path();
    if (!S_ISDIR(st.st_mode)) return "cannot be created: " + dir.string() + " is not a folder";
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot be created in " + dir.string() + " (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace revline
