/*
 * Opens a file through the shared size and type checks, then maps it, or reads it into read_ if
 * mapping fails. text() serves whichever holds the bytes.
 */
#include "engine/scene/MappedFile.h"

#include <sys/mman.h>

#include "engine/files/FileAccess.h"

namespace revline {

bool MappedFile::open(const std::string& path, std::size_t limit, std::string& problem) {
    files::OpenedFile file = files::openForReading(path, limit);
    if (file.status == files::ReadStatus::Missing) {
        problem = "cannot be read (no such file)";
        return false;
    }
    if (file.status != files::ReadStatus::Ok) {
        problem = file.problem;
        return false;
    }
    // mmap refuses a length of zero; an empty file succeeds with empty text.
    if (file.size == 0) return true;
    void* p = ::mmap(nullptr, file.size, PROT_READ, MAP_PRIVATE, file.handle.get(), 0);
    // The mapping stays valid after the file handle closes, until munmap.
    if (p != MAP_FAILED) {
        mapped_ = p;
        size_ = file.size;
        return true;
    }
    const files::FileBytes read = files::readFile(path, limit);
    if (!read.ok()) {
        problem = read.problem;
        return false;
    }
    read_ = read.bytes;
    return true;
}

MappedFile::~MappedFile() {
    if (mapped_) ::munmap(mapped_, size_);
}

}  // namespace revline
