/*
 * Plays the game in a window, either from a script or in real time until the player quits. The
 * script is read and parsed and the log outputs are opened before the window, so problems there
 * end the run without one appearing. Then the game, the runner and its commands are set up, the
 * script is validated and the game is started. The window outlives each WindowedGame, which lets
 * the restart command swap the game and engine while the window stays open. Setup problems return
 * 2.
 */
#include "app/Windowed.h"

#include <filesystem>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/Headless.h"
#include "app/LogSetup.h"
#include "app/Runner.h"
#include "app/RunnerExtensions.h"
#include "app/WindowedGame.h"
#include "engine/window/WindowSettings.h"

namespace revline {

int runWindowed(const AppOptions& options) {
    std::string scriptText;
    const std::string scriptName = options.script.empty() ? "" : (options.script == "-" ? "<stdin>" : options.script);
    if (std::string why; !options.script.empty() && !readScript(options.script, scriptText, why)) {
        std::cerr << "revline: cannot read script " << options.script << ": " << why << "\n";
        return 2;
    }
    std::vector<ScriptCommand> script;
    try {
        if (!options.script.empty()) script = parseScript(scriptText, scriptName);
    } catch (const ScriptError& e) {
        std::cout << e.what() << "\n";
        return 2;
    }

    LogOutputs logOutputs;
    if (!openLogOutputs(options, logOutputs)) return 2;

    WindowOptions windowOptions;
    if (auto file = WindowSettings::defaultFile(); !file.empty()) windowOptions.settingsFile = file;
    // Content made for tests has no icon; the game's own does (content/tools/icon.py).
    const std::filesystem::path icon = std::filesystem::path(options.contentDir) / "icons" / "revline-128.png";
    // The error_code overload reports a failed lookup as false instead of throwing, and the window
    // then opens without this icon.
    if (std::error_code ec; std::filesystem::exists(icon, ec)) windowOptions.iconFile = icon;
    std::string error;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        std::cerr << "revline: " << error << "\nrevline: run with --headless to play scripts without a window\n";
        return 2;
    }
    if (const std::string warning = window->takeWarning(); !warning.empty())
        std::cerr << "revline: " << warning << "\n";

    auto game = std::make_unique<WindowedGame>(options, *window);
    logOutputs.attach(game->engine().log());

    Runner runner(game->engine(), options.frameDt);
    installRunnerExtensions(runner, options);
    runner.addCommand("restart", 0, 0, [&](const std::vector<std::string>&) {
        // The order matters: the engine is taken out of the old game before that game is
        // destroyed, and the new game exists before the log outputs and the runner are pointed at
        // its engine. startGame comes last, when both are in place.
        std::unique_ptr<Engine> engine = restartEngine(game->releaseEngine(), options);
        game.reset();
        game = std::make_unique<WindowedGame>(options, *window, std::move(engine));
        logOutputs.attach(game->engine().log());
        runner.setEngine(game->engine());
        if (std::string error; !startGame(game->engine(), options, runner, error)) return CommandResult::error(error);
        return CommandResult::ok();
    });
    // What the player sees: the window's size on screen and its mode.
    runner.addCommand("expect-window", 3, 3, [&](const std::vector<std::string>& a) {
        const std::string mode = window->fullscreen() ? "fullscreen" : "windowed";
        if (a[2] != "fullscreen" && a[2] != "windowed")
            return CommandResult::error("expect-window W H fullscreen|windowed");
        const glm::ivec2 size = window->size();
        const std::string found = std::to_string(size.x) + " " + std::to_string(size.y) + " " + mode;
        // Compared as text, so the sizes must be written plainly: 1280 matches, 01280 does not.
        if (found != a[0] + " " + a[1] + " " + a[2])
            return CommandResult::fail("expected the window " + a[0] + " " + a[1] + " " + a[2] + ", found " + found);
        return CommandResult::passed();
    });
    // A watched script runs at its own fixed frame time, as it does headless.
    runner.setFrameStepper([&] { game->step(options.frameDt); });
    try {
        // Has to follow the registrations above, or restart and expect-window would be unknown
        // commands.
        if (!script.empty()) runner.validate(script, scriptName);
    } catch (const ScriptError& e) {
        std::cout << e.what() << "\n";
        return 2;
    }
    if (std::string error; !startGame(game->engine(), options, runner, error)) {
        std::cout << (scriptName.empty() ? "revline" : scriptName + ":0") << ": " << error << "\n";
        return 2;
    }
    if (!options.script.empty()) {
        const int rc = runner.run(script, scriptName, std::cout);
        std::cout.flush();
        return rc;
    }

    // Read after startGame, so loading time does not count towards the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!game->quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (window dragged, debugger) must not become one huge physics step.
        const float dt = static_cast<float>(std::min(static_cast<double>(now - last) / frequency, 0.1));
        // Takes the real time even when dt was capped: after a stall of 2.5 seconds the game
        // advances 0.1 and the other 2.4 are dropped, not caught up.
        last = now;
        game->step(dt);
    }
    return 0;
}

}  // namespace revline
