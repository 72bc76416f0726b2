#pragma once
// A file's bytes, read-only. A regular file is mapped from the page cache: no copy is made, and
// its pages come in many at a time where reading would fill fresh memory page by page.
#include <cstddef>
#include <string>
#include <string_view>

namespace revline {

class MappedFile {
public:
    // False with `problem` set when the path is not a regular file of at most `limit` bytes or
    // cannot be read (files::openForReading); anything that cannot be mapped is read instead.
    bool open(const std::string& path, std::size_t limit, std::string& problem);
    std::string_view text() const {
        return mapped_ ? std::string_view(static_cast<const char*>(mapped_), size_) : read_;
    }

    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

private:
    void* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
};

}  // namespace revline
