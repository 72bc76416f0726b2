/*
 * Offers a file's bytes as one view, from a mapping where that works and from a string otherwise.
 * The view from text() lasts no longer than the object, whose destructor removes the mapping.
 */
#include "engine/scene/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace revline {

bool MappedFile::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // mmap refuses a length of 0, so an empty file goes to the read loop, which stops at once and
    // leaves the text empty.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            // A mapping outlives its descriptor, so the file can be closed right away.
            mapped_ = p;
            size_ = static_cast<std::size_t>(st.st_size);
            ::close(fd);
            return true;
        }
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;  // the end, or a folder: what was read is the text
        read_.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

MappedFile::~MappedFile() {
    if (mapped_) ::munmap(mapped_, size_);
}

}  // namespace revline
