#pragma once
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace revline::test {

// A scratch directory removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "revline-prefs-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // Give back write permission first so a non-root run can clean up read-only test dirs.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Collects warnings so tests can count them and read them.
struct WarningLog {
    std::vector<std::string> messages;
    PrefsStore::WarningSink sink() {
        return [this](const std::string& m) { messages.push_back(m); };
    }
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Makes a real store with enough rows to span several pages, then closes it; returns its bytes.
inline std::string makeRealStore(const std::string& path) {
    {
        auto s = PrefsStore::open(path);
        for (int i = 0; i < 300; ++i) {
            s->setInt("int." + std::to_string(i), i);
            s->setString("str." + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        }
    }
    return readBytes(path);
}

// A bound (and then closed) local socket at `path`: what a stray server can leave in a folder.
inline void makeSocketAt(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

// Paths in `dir` whose name starts with `prefix`.
inline std::vector<std::filesystem::path> entriesStartingWith(const std::filesystem::path& dir,
                                                              const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

// Moved-aside database files in `dir` (not their -wal/-shm/-journal companions).
inline std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& dir, const std::string& base) {
    std::vector<std::filesystem::path> found;
    for (const auto& p : entriesStartingWith(dir, base + ".corrupt-")) {
        const std::string n = p.filename().string();
        bool side = false;
        for (const std::string suffix : {"-wal", "-shm", "-journal"})
            side =
                side || (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0);
        if (!side) found.push_back(p);
    }
    return found;
}

}  // namespace revline::test
