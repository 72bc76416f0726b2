// The steps that put a file in place (fsync, rename, link) are kill points of LogWriteKiller too:
// this test program's own definitions stand in for the C library's, count the step, and pass it on.
// Until a test installs the killer they only pass the call on.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "tests/engine/prefs/LogWriteKiller.h"

namespace {

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    revline::test::LogWriteKiller::step();
    return next(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    revline::test::LogWriteKiller::step();
    return next(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    revline::test::LogWriteKiller::step();
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) noexcept {
    static const auto next = real<int (*)(const char*, const char*)>("link");
    revline::test::LogWriteKiller::step();
    return next(from, to);
}

}  // extern "C"
