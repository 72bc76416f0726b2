/*
 * Checks that MappedFile gives back exactly the bytes on disk, and that whatever it refuses is
 * refused with an exact reason and leaves its text empty. Each test works in a temporary folder
 * that is removed when the test's Folder goes out of scope.
 */
#include "engine/scene/MappedFile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace revline {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("revline-mapped-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const fs::path p = path / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path path;
};

TEST(MappedFile, GivesEveryByteOfTheFileAndNothingMore) {
    Folder dir;
    // The length is no multiple of a 4096-byte page, and the zero byte inside would cut short
    // anything that treats the text as a C string. The limit passed equals the size, so the limit
    // itself is still allowed.
    std::string bytes(100000, 'x');
    bytes[0] = '{';
    bytes[54321] = '\0';
    bytes.back() = '}';
    std::string problem;
    MappedFile f;
    ASSERT_TRUE(f.open(dir.write("big.json", bytes), bytes.size(), problem)) << problem;
    EXPECT_EQ(f.text(), bytes);
    MappedFile empty;
    ASSERT_TRUE(empty.open(dir.write("empty.json", ""), 10, problem)) << problem;
    EXPECT_TRUE(empty.text().empty());
}

TEST(MappedFile, OnlyARegularFileUpToItsLimitOpens) {
    Folder dir;
    const std::string fifo = (dir.path / "fifo.json").string();
    // An ordinary blocking open for reading would wait here for a writer, so this case also shows
    // that open() returns.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t limit;
        const char* problem;
    };
    const Case cases[] = {
        {dir.path.string(), 100, "is a folder, not a file"},
        {fifo, 100, "is a FIFO, not a file"},
        {(dir.path / "none.json").string(), 100, "cannot be read (no such file)"},
        {dir.write("big.json", std::string(101, ' ')), 100, "is too large (101 bytes, at most 100)"},
    };
    for (const Case& c : cases) {
        MappedFile f;
        std::string problem;
        EXPECT_FALSE(f.open(c.path, c.limit, problem)) << c.path;
        EXPECT_EQ(problem, c.problem) << c.path;
        EXPECT_TRUE(f.text().empty());
    }
}

}  // namespace
}  // namespace revline
