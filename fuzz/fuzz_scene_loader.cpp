// libFuzzer: any bytes as a scene file. Loading either enters the scene (which then runs a few
// frames) or refuses it with a reason naming the file; nothing may escape, and the scene that was
// active stays intact on refusal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "engine/core/Engine.h"

namespace {

struct Target {
    std::filesystem::path dir;
    std::unique_ptr<revline::Engine> engine;

    Target() {
        dir = std::filesystem::temp_directory_path() / ("revline-fuzz-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes.json") << R"({"scenes": ["Home", "Fuzz"]})";
        std::ofstream(dir / "scenes" / "Home.json") << R"({"objects": [{"name": "Home"}]})";
        revline::AppOptions o;
        o.headless = true;
        o.prefsPath = ":memory:";
        o.contentDir = dir.string();
        engine = revline::createEngine(o);
        engine->loadCatalogue();
    }
    ~Target() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Target t;
    {
        std::ofstream out(t.dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (!t.engine->loadScene("Home", error)) std::abort();
    if (t.engine->loadScene("Fuzz", error)) {
        for (int i = 0; i < 3; ++i) t.engine->frame(1.0f / 60);
    } else {
        if (error.find("Fuzz.json") == std::string::npos) std::abort();
        if (t.engine->activeScene().name != "Home" || !t.engine->findPath("Home")) std::abort();
    }
    return 0;
}
