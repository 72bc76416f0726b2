// libFuzzer: any bytes as a scenario script. Parsing and checking either accept it or throw a
// ScriptError whose message starts with the file name and a line; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "app/Runner.h"
#include "app/RunnerExtensions.h"
#include "app/Script.h"

namespace {

struct Target {
    std::unique_ptr<revline::Engine> engine;
    std::unique_ptr<revline::Runner> runner;
    Target() {
        revline::AppOptions o;
        o.headless = true;
        o.prefsPath = ":memory:";
        o.contentDir = REVLINE_SOURCE_DIR "/tests/fixtures/runner";
        engine = revline::createEngine(o);
        runner = std::make_unique<revline::Runner>(*engine, 1.0f / 60);
        revline::installRunnerExtensions(*runner, o);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Target t;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto script = revline::parseScript(text, "fuzz.rls");
        t.runner->validate(script, "fuzz.rls");
    } catch (const revline::ScriptError& e) {
        if (std::string(e.what()).rfind("fuzz.rls:", 0) != 0) std::abort();
    }
    return 0;
}
