// libFuzzer: any bytes as the progress file. Opening never crashes, warns at most once, and leaves
// a store that takes a write which a second open reads back without a warning.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace {

// The scratch folder, removed when the fuzzer exits.
struct Scratch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("revline-fuzz-store-" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    const std::filesystem::path& dir = scratch.dir;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "progress.db").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int warnings = 0;
    {
        auto s = revline::PrefsStore::open(path, [&](const std::string&) { ++warnings; });
        if (warnings > 1 || !s->durable()) std::abort();
        s->setInt("fuzz.mark", 42);
        if (s->getInt("fuzz.mark") != 42) std::abort();
    }
    int again = 0;
    auto s = revline::PrefsStore::open(path, [&](const std::string&) { ++again; });
    if (again != 0 || s->getInt("fuzz.mark") != 42) std::abort();
    return 0;
}
