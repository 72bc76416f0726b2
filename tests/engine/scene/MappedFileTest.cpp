/*
 * Checks that MappedFile gives exactly the bytes on disk, that an empty file or a folder opens
 * with empty text, and that a missing path does not open. Folder supplies a scratch directory and
 * removes it when the test ends.
 */
#include "engine/scene/MappedFile.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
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
    std::string bytes(100000, 'x');
    bytes[0] = '{';
    // A zero byte must not end the text early. The size is also no multiple of a 4096-byte page,
    // so padding after the end would show up as a difference.
    bytes[54321] = '\0';
    bytes.back() = '}';
    MappedFile f;
    ASSERT_TRUE(f.open(dir.write("big.json", bytes)));
    EXPECT_EQ(f.text(), bytes);
    MappedFile empty;
    ASSERT_TRUE(empty.open(dir.write("empty.json", "")));
    EXPECT_TRUE(empty.text().empty());
}

TEST(MappedFile, AFolderReadsAsNothingAndAMissingFileDoesNotOpen) {
    Folder dir;
    MappedFile folder;
    ASSERT_TRUE(folder.open(dir.path.string()));
    EXPECT_TRUE(folder.text().empty());
    MappedFile missing;
    EXPECT_FALSE(missing.open((dir.path / "none.json").string()));
}

}  // namespace
}  // namespace revline
