/*
 * Turns the command line into AppOptions, turns away bad combinations and paths, then hands over
 * to the content check, the headless runner or the windowed game, whose result becomes the exit
 * status. Options are checked before the progress store is locked, and the lock object lives in
 * main until the chosen runner returns. Errors found here exit with 2, except a store in use by
 * another copy, which exits with 1.
 */
#include <CLI/CLI.hpp>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/AppOptions.h"
#include "app/ContentLocator.h"
#include "app/Display.h"
#include "app/Headless.h"
#include "app/PrefsPathCheck.h"
#include "app/Version.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/StoreLock.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with an error the store turns into one warning and play in
    // memory; the signal's default would end the game instead.
    std::signal(SIGXFSZ, SIG_IGN);
    revline::AppOptions o;
    const std::string version = revline::revlineVersion();
    CLI::App app{"Revline " + version + ": drive, collect, unlock."};
    app.set_version_flag("--version", "revline " + version, "print the version and exit");
    app.add_flag("--headless", o.headless, "run without a window (scenario runner)");
    app.add_flag("--render", o.render, "with --headless: draw every frame offscreen");
    // The emptied validator description keeps CLI11's own wording out of the help, which then
    // shows just DIR.
    app.add_option("--content", o.contentDir, "play the content (scenes.json, scenes/) in DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->type_name("DIR");
    app.add_option("--prefs", o.prefsPath, "keep progress in FILE instead of the default one; :memory: keeps nothing")
        ->type_name("FILE");
    app.add_option("--scene", o.scene, "start in scene NAME instead of the garage")->type_name("NAME");
    app.add_option("--script", o.script, "run a scenario script (- reads standard input)")->type_name("FILE");
    app.add_option("--log", o.logPath,
                   "append the game log to FILE; - writes it to standard output (without --log, play keeps "
                   "its log in $XDG_STATE_HOME/revline/revline.log)")
        ->type_name("FILE");
    app.add_flag("--verbose", o.verbose, "show every log line on the terminal, not only warnings");
    app.add_option("--frame-dt", o.frameDt,
                   "seconds of unscaled time each frame of a script advances, 0.0001 to 1 (default 1/60); "
                   "game time is that times the time scale")
        ->check(CLI::Range(0.0001, 1.0).description(""))
        ->type_name("SECONDS");
    // The folder may be left out, so an empty checkContentDir does not mean the option is absent;
    // check->count() tells that.
    auto* check = app.add_option("--check-content", o.checkContentDir,
                                 "load every scene of DIR (default: the content folder) and report problems")
                      ->expected(0, 1)
                      ->type_name("[DIR]");
    // The version flag would print and stop before the rest of the line was looked at.
    if (argc > 2)
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]) == "--version") {
                // `revline --version --headless` has an argc of 3 and ends here; `revline
                // --version` alone has 2 and goes on to the parser.
                std::cerr << "revline: --version takes no other arguments\n"
                          << "Run 'revline --help' for the options.\n";
                return 2;
            }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help, --version
        // CLI::Success derives from ParseError, so it has to be caught first. exit() prints the
        // requested text and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "revline: " << e.what() << "\n"
                  << "Run 'revline --help' for the options.\n";
        return 2;
    }
    if (o.render && !o.headless) {
        std::cerr << "revline: --render goes with --headless\n";
        return 2;
    }
    // NaN can pass the range check above, because every comparison with it is false.
    if (!std::isfinite(o.frameDt)) {
        std::cerr << "revline: --frame-dt: not a number\n";
        return 2;
    }
    if (o.script.size() && o.script != "-") {
        // With an error code these calls do not throw: a path that cannot be examined is reported
        // as not found.
        std::error_code ec;
        if (!std::filesystem::exists(o.script, ec)) {
            std::cerr << "revline: script file not found: " << o.script << "\n";
            return 2;
        }
        // Folders are turned away here, and so are pipes and devices; standard input has its own
        // spelling, -.
        if (!std::filesystem::is_regular_file(o.script, ec)) {
            std::cerr << "revline: script is not a file: " << o.script << "\n";
            return 2;
        }
    }
    // :memory: names no file, so there is no path to check.
    if (!o.prefsPath.empty() && o.prefsPath != ":memory:") {
        if (const std::string problem = revline::prefsPathProblem(o.prefsPath); !problem.empty()) {
            std::cerr << "revline: --prefs " << o.prefsPath << ": " << problem << "\n";
            return 2;
        }
    }
    // Needed for play and for --check-content without a folder; a folder named there makes the
    // lookup unnecessary.
    if (o.checkContentDir.empty() && !revline::resolveContentDir(o)) return 2;
    if (check->count() > 0) return revline::checkContent(o);
    // Two copies on one store would each save over the other's progress.
    const std::string store = o.prefsPath.empty() ? revline::PrefsStore::defaultPath() : o.prefsPath;
    // Must stay a named variable in this scope: both runners below play while it exists.
    const auto storeLock = revline::StoreLock::acquire(store);
    // Failing to lock does not stop the game; the reason travels on in the options. Only a busy
    // store ends the start.
    if (storeLock.state() == revline::StoreLock::State::Unlocked) o.prefsUnlocked = storeLock.problem();
    if (storeLock.state() == revline::StoreLock::State::Busy) {
        const std::string message = "another copy of the game is already using the progress store " + store +
                                    "; close it first, or give this one another store with --prefs";
        std::cerr << "revline: " << message << "\n";
        std::string error;
        // A player who started the game from a desktop may not see the terminal, so the message is
        // also shown in a box. If the display module cannot be had, the line above has already
        // said it.
        if (!o.headless)
            if (const revline::DisplayFunctions* shown = revline::display(error)) shown->showErrorBox(message);
        return 1;
    }
    if (o.headless) return revline::runHeadless(o);
    std::string error;
    // Asked for only after the headless branch, so a failure here cannot stop a headless run.
    const revline::DisplayFunctions* shown = revline::display(error);
    if (!shown) {
        std::cerr << "revline: cannot open a window: " << error
                  << "\nrevline: run with --headless to play scripts without a window\n";
        return 2;
    }
    return shown->runWindowed(o);
}
