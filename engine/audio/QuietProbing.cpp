#include "engine/audio/QuietProbing.h"

#include <dlfcn.h>

#include <cstdlib>

namespace revline {
namespace {

// The sound system's error printer, as its library declares it.
using SoundSystemErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                         ...);
using SetSoundSystemErrorHandler = int (*)(SoundSystemErrorHandler);

void ignoreSoundSystemError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietOutputProbing() {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The audio library loads the sound system's library itself, later; loading it first and
    // keeping it loaded lets us swap its printer without building against it. Absent: nothing to do.
    void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    auto set = reinterpret_cast<SetSoundSystemErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&ignoreSoundSystemError);
}

}  // namespace revline
