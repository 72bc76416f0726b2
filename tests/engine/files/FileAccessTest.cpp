/*
 * Runs readFile and writeFile against real files, links, FIFOs, sockets and folders, with a new
 * temporary folder for each case. Reads are judged by status, problem text and bytes; writes by
 * the result, by what then stands at the target and by a full listing of the folder, which would
 * show a leftover temp file. The last test puts two writers and a reader in threads to check that
 * a replacement is seen whole or not at all.
 */
#include "engine/files/FileAccess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace revline::files {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Directory iteration has no fixed order, so the names are sorted to compare against a plain list.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What is at the path, made by `make`; what reading it gives.
struct ReadCase {
    const char* what;
    // Gets the full path of settings.json, and the folder itself for cases that need something
    // beside it.
    std::function<void(const std::string& path, const TempDir& dir)> make;
    ReadStatus status;
    std::string problem;
    // Only the last case overrides this: it makes blocker as a file, then reads a path that goes
    // through it.
    const char* read = "settings.json";  // the path read, in the folder
};

TEST(FileAccessRead, OnlyRegularFilesWithinTheLimitAreRead) {
    const ReadCase cases[] = {
        {"a file", [](const std::string& p, const TempDir&) { writeBytes(p, "twelve bytes"); }, ReadStatus::Ok, ""},
        {"an empty file", [](const std::string& p, const TempDir&) { writeBytes(p, ""); }, ReadStatus::Ok, ""},
        {"a file at the limit", [](const std::string& p, const TempDir&) { writeBytes(p, std::string(16, 'x')); },
         ReadStatus::Ok, ""},
        {"nothing", [](const std::string&, const TempDir&) {}, ReadStatus::Missing, ""},
        {"a link to a file elsewhere",
         [](const std::string& p, const TempDir& d) {
             // Reading follows a link as long as a regular file is at its end. The link to
             // /dev/zero further down is followed too, but refused for what it leads to.
             writeBytes(d.file("elsewhere"), "linked");
             fs::create_symlink(d.file("elsewhere"), p);
         },
         ReadStatus::Ok, ""},
        {"a link to nothing", [](const std::string& p, const TempDir& d) { fs::create_symlink(d.file("gone"), p); },
         ReadStatus::Refused, "is a link to nothing"},
        {"a folder", [](const std::string& p, const TempDir&) { fs::create_directory(p); }, ReadStatus::Refused,
         "is a folder, not a file"},
        {"a FIFO", [](const std::string& p, const TempDir&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ReadStatus::Refused, "is a FIFO, not a file"},
        {"a socket", [](const std::string& p, const TempDir&) { test::makeSocketAt(p); }, ReadStatus::Refused,
         "is a socket, not a file"},
        {"a link to a device", [](const std::string& p, const TempDir&) { fs::create_symlink("/dev/zero", p); },
         ReadStatus::Refused, "is a device, not a file"},
        {"a file past the limit", [](const std::string& p, const TempDir&) { writeBytes(p, std::string(17, 'x')); },
         ReadStatus::Refused, "is too large (17 bytes, at most 16)"},
        {"below a file", [](const std::string&, const TempDir& d) { writeBytes(d.file("blocker"), "x"); },
         ReadStatus::Refused, "cannot be read (Not a directory)", "blocker/settings.json"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.file("settings.json"), dir);
        const std::string target = dir.file(c.read);
        // The limit is inclusive: 16 bytes are read whole, 17 are refused rather than cut short.
        const FileBytes read = readFile(target, 16);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.problem, c.problem);
        // Anything but Ok must come with no bytes. The file is read here for comparison only after
        // Ok, since a plain read of the FIFO would wait for a writer and one of /dev/zero would
        // never end.
        EXPECT_EQ(read.bytes, read.ok() ? readBytes(target) : "");
    }
}

TEST(FileAccessWrite, AFreshFileReplacesTheTargetWholeAndNothingIsLeftBeside) {
    TempDir dir;
    const fs::path file = dir.path() / "deeper" / "settings.json";
    std::string error;
    // The folder "deeper" does not exist yet, so this first write has to make it; the second finds
    // both folder and file in place.
    ASSERT_TRUE(writeFile(file, "first", error)) << error;
    ASSERT_TRUE(writeFile(file, "second", error)) << error;
    EXPECT_EQ(readBytes(file.string()), "second");
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings.json"});
    // Folders the game makes are the player's own.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Whatever is planted at the target, nothing outside the folder is written and no temp file stays.
TEST(FileAccessWrite, ALinkOrFifoAtTheTargetIsReplacedNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const TempDir& dir)> make;
        // False only for the folder, which a file cannot replace.
        bool written;
    };
    const Case cases[] = {
        {"a link to a player's file",
         [](const std::string& p, const TempDir& d) {
             // notes.txt lies outside the game folder, so its text shows whether the write went
             // through the link.
             writeBytes(d.file("notes.txt"), "my notes");
             fs::create_symlink(d.file("notes.txt"), p);
         },
         true},
        {"a link to nothing", [](const std::string& p, const TempDir& d) { fs::create_symlink(d.file("gone"), p); },
         true},
        {"a FIFO", [](const std::string& p, const TempDir&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        {"a folder",
         [](const std::string& p, const TempDir&) {
             fs::create_directory(p);
             writeBytes(p + "/inside", "kept");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The target gets a subfolder of its own, so the files the cases plant beside it stay out
        // of the listing, which must then be exactly "ghost".
        fs::create_directory(dir.path() / "game");
        const std::string path = dir.file("game/ghost");
        c.make(path, dir);
        std::string error;
        EXPECT_EQ(writeFile(path, "new lap", error), c.written) << error;
        if (c.written) {
            // symlink_status looks at the entry itself. Plain status would follow a link left in
            // place and report the file behind it as regular.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(readBytes(path), "new lap");
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(readBytes(path + "/inside"), "kept");
        }
        // Holds for the failed write as well: the folder is still there and no temp file is beside
        // it.
        EXPECT_EQ(namesIn(dir.path() / "game"), std::vector<std::string>{"ghost"});
        if (fs::exists(dir.file("notes.txt"))) {
            EXPECT_EQ(readBytes(dir.file("notes.txt")), "my notes");
        }
        // Opening the dangling link for writing would have created this file.
        EXPECT_FALSE(fs::exists(dir.file("gone")));
    }
}

TEST(FileAccessWrite, KeepingWhatIsThereFailsAndLeavesIt) {
    TempDir dir;
    const std::string path = dir.file("shot.png");
    writeBytes(path, "older picture");
    std::string error;
    const WriteOptions keep{Durability::Durable, IfPresent::Keep};
    EXPECT_FALSE(writeFile(path, "newer", error, keep));
    // The error is the bare system text with no path in it, unlike the one for a folder that
    // cannot be made.
    EXPECT_EQ(error, std::strerror(EEXIST));
    EXPECT_EQ(readBytes(path), "older picture");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shot.png"});
    // Keep only refuses when something is there; a free name is written as usual.
    EXPECT_TRUE(writeFile(dir.file("other.png"), "newer", error, keep)) << error;
}

TEST(FileAccessWrite, AFolderThatCannotBeMadeIsTheError) {
    TempDir dir;
    writeBytes(dir.file("blocker"), "a file where a folder should be");
    std::string error;
    EXPECT_FALSE(writeFile(dir.file("blocker/revline/settings.json"), "x", error));
    // The error names the folder that could not be made, not the settings file inside it.
    EXPECT_EQ(error, "cannot make " + dir.file("blocker/revline") + " (Not a directory)");
}

// Writers side by side (two copies of the game on one config folder): a reader only ever sees one
// of the whole files, never an empty or half one.
TEST(FileAccessWrite, ReadersNeverSeeAPartFileWhileOthersWrite) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // The two texts differ in both letter and length, so a cut or mixed file equals neither.
    const std::string a(20000, 'a'), b(30000, 'b');
    std::string error;
    // Written before the threads start, so a file is there from the reader's first look and a
    // Missing result counts as bad.
    ASSERT_TRUE(writeFile(path, a, error));
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& text) {
        // Each writer thread has its own error string; only the atomic failure count is shared
        // between them.
        std::string why;
        for (int i = 0; i < 300; ++i)
            if (!writeFile(path, text, why, {Durability::Cache, IfPresent::Replace})) ++failures;
    };
    std::thread first(writer, a), second(writer, b);
    // Plain ints are enough: only the reader thread changes them, and they are looked at after it
    // is joined.
    int reads = 0, bad = 0;
    std::thread reader([&] {
        while (!done) {
            // kSettingsLimit has to allow at least the 30000 bytes of b, or whole files would
            // count as bad.
            const FileBytes r = readFile(path, kSettingsLimit);
            ++reads;
            if (!r.ok() || (r.bytes != a && r.bytes != b)) ++bad;
        }
    });
    // Both writers finish before done is set, so the reader keeps going for as long as anything is
    // being replaced.
    first.join();
    second.join();
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace revline::files
