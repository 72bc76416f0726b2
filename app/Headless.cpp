#include "app/Headless.h"

#include <iostream>
#include <memory>

#include "app/AssetCheck.h"
#include "app/EngineSetup.h"
#include "app/LogSetup.h"
#include "app/Runner.h"
#include "app/RunnerExtensions.h"
#include "game/core/MapCatalogue.h"

namespace revline {

void startGame(Engine& engine, const AppOptions& options, Runner& runner) {
    engine.loadCatalogue();
    MapCatalogue::of(engine);
    if (options.scene.empty()) {
        engine.loadScene(0);
    } else {
        engine.loadScene(options.scene);
    }
    runner.runFrames(1);
}

int checkContent(const AppOptions& options) {
    AppOptions o = options;
    o.headless = true;
    o.prefsPath = ":memory:";
    if (!options.checkContentDir.empty()) o.contentDir = options.checkContentDir;
    int problems = 0;
    std::vector<std::string> scenes;
    std::string contentDir;
    {
        auto engine = createEngine(o);
        contentDir = engine->contentDir();
        try {
            engine->loadCatalogue();
            scenes = engine->catalogue();
            MapCatalogue::of(*engine);
        } catch (const SceneError& e) {
            std::cout << e.what() << "\n";
            return 1;
        }
    }
    AssetCheck assets(contentDir);
    for (const auto& name : scenes) {
        auto engine = createEngine(o);
        engine->loadCatalogue();
        const std::string file = engine->contentDir() + "/scenes/" + name + ".json";
        try {
            engine->loadScene(name);
            for (int i = 0; i < 10; ++i) engine->frame(o.frameDt);
        } catch (const SceneError& e) {
            std::cout << e.what() << "\n";
            ++problems;
            continue;
        }
        for (const auto& l : engine->log().lines()) {
            if (l.level == LogLevel::Info) continue;
            std::cout << file << ": " << (l.level == LogLevel::Error ? "error" : "warning")
                      << " while running: " << l.text << "\n";
            ++problems;
        }
        // Headless runs draw nothing, so the pictures and meshes are read here as drawing would.
        for (const std::string& line : assets.scene(file)) {
            std::cout << line << "\n";
            ++problems;
        }
    }
    std::cout << (problems ? std::to_string(problems) + " problem(s) in " : "content ok: ") << scenes.size()
              << " scene(s) in " << o.contentDir << "\n";
    return problems ? 1 : 0;
}

int runHeadless(const AppOptions& options) {
    std::string scriptText;
    const std::string scriptName = options.script.empty() ? "" : (options.script == "-" ? "<stdin>" : options.script);
    if (std::string why; !options.script.empty() && !readScript(options.script, scriptText, why)) {
        std::cerr << "revline: cannot read script " << options.script << ": " << why << "\n";
        return 2;
    }

    auto engine = createEngine(options);
    // Without --log, warnings still reach the terminal: a store moved aside is never silent.
    LogOutputs logOutputs;
    if (!openLogOutputs(options, logOutputs)) return 2;
    logOutputs.attach(engine->log());

    Runner runner(*engine, options.frameDt);
    installRunnerExtensions(runner, options);
    // Quits and starts the game again on the same store, as a player restarting it would.
    runner.addCommand("restart", 0, 0, [&](const std::vector<std::string>&) {
        engine = restartEngine(std::move(engine), options);
        logOutputs.attach(engine->log());
        runner.setEngine(*engine);
        startGame(*engine, options, runner);
        return CommandResult::ok();
    });
    std::vector<ScriptCommand> script;
    try {
        if (!options.script.empty()) {
            script = parseScript(scriptText, scriptName);
            runner.validate(script, scriptName);
        }
    } catch (const ScriptError& e) {
        std::cout << e.what() << "\n";
        return 2;
    }
    try {
        startGame(*engine, options, runner);
    } catch (const SceneError& e) {
        std::cout << (scriptName.empty() ? "revline" : scriptName + ":0") << ": " << e.what() << "\n";
        return 2;
    }
    if (options.script.empty()) return 0;
    const int rc = runner.run(script, scriptName, std::cout);
    std::cout.flush();
    return rc;
}

}  // namespace revline
