/*
 * Two ways to run the game with no window: one plays a script, the other goes through the content
 * looking for problems. A script run reads its text, builds an engine, attaches the log and a
 * Runner, checks the script and only then starts the game. The restart command swaps the engine in
 * the middle of a script and goes through the same startGame as the first start. The content check
 * uses no Runner: it steps a new engine for each scene and adds up what it reports.
 */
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

bool startGame(Engine& engine, const AppOptions& options, Runner& runner, std::string& error) {
    try {
        engine.loadCatalogue();
        MapCatalogue::of(engine);
    } catch (const SceneError& e) {
        error = e.what();
        return false;
    }
    // Without a scene name, index 0 of the catalogue is loaded, so the catalogue must be loaded
    // before this line.
    if (!(options.scene.empty() ? engine.loadScene(0, error) : engine.loadScene(options.scene, error))) return false;
    runner.runFrames(1);
    return true;
}

int checkContent(const AppOptions& options) {
    AppOptions o = options;
    o.headless = true;
    // Replaces the caller's prefs path, so the check does not open the store a normal run would
    // use.
    o.prefsPath = ":memory:";
    if (!options.checkContentDir.empty()) o.contentDir = options.checkContentDir;
    int problems = 0;
    std::vector<std::string> scenes;
    std::string contentDir;
    {
        // This engine serves only to list the scenes. The names and the folder are copied out
        // because it is destroyed at the end of the block.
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
        // A new engine for each scene keeps one scene's log lines from being counted against the
        // next.
        auto engine = createEngine(o);
        engine->loadCatalogue();
        const std::string file = engine->contentDir() + "/scenes/" + name + ".json";
        if (std::string error; !engine->loadScene(name, error)) {
            std::cout << error << "\n";
            ++problems;
            continue;
        }
        for (int i = 0; i < 10; ++i) engine->frame(o.frameDt);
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
        // Must come before startGame, which runs its first frame through the runner and not
        // through the engine it is given.
        runner.setEngine(*engine);
        if (std::string error; !startGame(*engine, options, runner, error)) return CommandResult::error(error);
        return CommandResult::ok();
    });
    std::vector<ScriptCommand> script;
    // Done before the game starts, so a script mistake ends the run with 2 before a frame has run.
    try {
        if (!options.script.empty()) {
            script = parseScript(scriptText, scriptName);
            runner.validate(script, scriptName);
        }
    } catch (const ScriptError& e) {
        std::cout << e.what() << "\n";
        return 2;
    }
    if (std::string error; !startGame(*engine, options, runner, error)) {
        std::cout << (scriptName.empty() ? "revline" : scriptName + ":0") << ": " << error << "\n";
        return 2;
    }
    if (options.script.empty()) return 0;
    const int rc = runner.run(script, scriptName, std::cout);
    std::cout.flush();
    return rc;
}

}  // namespace revline
