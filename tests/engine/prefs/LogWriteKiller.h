#pragma once
// Fault injection for crash tests: a file layer under the store that passes everything to the real
// one, counts the writes that reach the store's files (its write-ahead log and, at checkpoints, the
// database itself), and any other steps told to step(), and kills the process with SIGKILL just
// before the one numbered `killBefore`.
// Install it in a forked child before the store opens; the parent then looks at what the kill left.
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace revline::test {

class LogWriteKiller {
public:
    // killBefore 0 only counts. Installs itself as the default file layer of this process.
    static void install(long killBefore) {
        State& s = state();
        s.killBefore = killBefore;
        s.writes = 0;
        if (s.installed) return;
        s.real = sqlite3_vfs_find(nullptr);
        s.vfs = *s.real;
        s.vfs.zName = "revline-log-write-killer";
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = &open;
        s.vfs.pNext = nullptr;
        sqlite3_vfs_register(&s.vfs, 1);
        s.installed = true;
    }
    // Writes to the store's files so far in this process.
    static long writes() { return state().writes; }
    // Counts a step of putting some other file in place (a sync, a rename) as one more write, so
    // one count orders every kill point of the process (tests/app/hardening/FileStepKiller.cpp).
    static void step() {
        State& s = state();
        if (s.installed && ++s.writes == s.killBefore) ::kill(::getpid(), SIGKILL);
    }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool counted;
    };
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        sqlite3_io_methods methods{};
        long killBefore = 0;
        long writes = 0;
        bool installed = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        State& s = state();
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->counted = (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_DB)) != 0;
        std::memset(file->real, 0, static_cast<std::size_t>(s.real->szOsFile));
        const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
        if (!file->real->pMethods) {
            f->pMethods = nullptr;
            return rc;
        }
        s.methods = *file->real->pMethods;
        s.methods.xClose = &close;
        s.methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), p, n, o);
        };
        s.methods.xWrite = &write;
        s.methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        s.methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        s.methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        s.methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        s.methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        s.methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        s.methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        s.methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s.methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        s.methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, p);
        };
        s.methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        s.methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        s.methods.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        s.methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), o, n, p);
        };
        s.methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), o, p);
        };
        f->pMethods = &s.methods;
        return rc;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }

    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 offset) {
        State& s = state();
        if (reinterpret_cast<File*>(f)->counted && ++s.writes == s.killBefore) ::kill(::getpid(), SIGKILL);
        return real(f)->pMethods->xWrite(real(f), p, n, offset);
    }
};

}  // namespace revline::test
