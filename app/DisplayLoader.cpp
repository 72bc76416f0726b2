// For the game program: the display module is loaded from beside the program (a build folder) or
// from PREFIX/lib/revline/modules for a program in PREFIX/bin (an installed or extracted package).
#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/Display.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModule = "revline-display.so";

struct LoadedDisplay {
    const DisplayFunctions* functions = nullptr;
    std::string error;
};

LoadedDisplay load() {
    LoadedDisplay out;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path places[] = {program.parent_path() / kModule,
                               program.parent_path().parent_path() / "lib" / "revline" / "modules" / kModule};
    for (const fs::path& place : places) {
        if (!fs::exists(place, ec)) continue;
        void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            out.error = dlerror();
            return out;
        }
        using Entry = const DisplayFunctions* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, "revline_display_functions"));
        if (!entry) {
            out.error = place.string() + ": not a display module";
            return out;
        }
        out.functions = entry();
        return out;
    }
    out.error = std::string("cannot find ") + kModule + " in " + places[0].parent_path().string() + " or " +
                places[1].parent_path().string();
    return out;
}

// Loaded once for the life of the program, never unloaded: its code runs until the end.
std::optional<LoadedDisplay>& theDisplay() {
    static std::optional<LoadedDisplay> display;
    return display;
}

}  // namespace

const DisplayFunctions* display(std::string& error) {
    std::optional<LoadedDisplay>& d = theDisplay();
    if (!d) d = load();
    if (!d->functions) error = d->error;
    return d->functions;
}

const DisplayFunctions* loadedDisplay() {
    const std::optional<LoadedDisplay>& d = theDisplay();
    return d ? d->functions : nullptr;
}

}  // namespace revline
