/*
 * Runs a script by looking up each command in a table of named handlers and stopping at the first
 * failure or error. The constructor and addCommand fill that table, and run checks the whole
 * script against it first, so a misspelled name near the end is reported before anything has
 * executed. Handlers advance the game through runFrames, which leaves a failed frame check in
 * frameFailure_ for run to report once the handler returns.
 */
#include "app/Runner.h"

#include <utility>

#include "app/ComponentCommands.h"
#include "app/InputCommands.h"
#include "app/LogCommands.h"
#include "app/ObjectCommands.h"
#include "app/PoseCommands.h"
#include "app/SceneCommands.h"
#include "app/SeatCommands.h"
#include "app/StoreCommands.h"
#include "app/UiCommands.h"

namespace revline {

Runner::Runner(Engine& engine, float frameDt) : engine_(&engine), frameDt_(frameDt) {
    // The lambda reads engine_ at each step, so after setEngine it drives the new engine without
    // being replaced.
    step_ = [this] { engine_->frame(frameDt_); };
    installStoreCommands(*this);
    installSceneCommands(*this);
    installInputCommands(*this);
    installSeatCommands(*this);
    installComponentCommands(*this);
    installObjectCommands(*this);
    installPoseCommands(*this);
    installLogCommands(*this);
    installUiCommands(*this);
}

void Runner::addCommand(const std::string& name, int minArgs, int maxArgs, Handler handler) {
    // Registering a name again replaces the earlier handler and its argument limits.
    commands_[name] = CommandSpec{minArgs, maxArgs, std::move(handler)};
}

void Runner::runFrames(long n) {
    // A pending failure also skips the frames the command still had to run.
    for (long i = 0; i < n && !frameFailure_; ++i) {
        step_();
        for (const auto& [key, check] : frameChecks_) {
            if ((frameFailure_ = check())) break;
        }
    }
    // Clearing waits until here because the loop above is still iterating over the map.
    if (frameFailure_) frameChecks_.clear();
}

void Runner::validate(const std::vector<ScriptCommand>& script, const std::string& file) const {
    for (const auto& c : script) {
        auto it = commands_.find(c.name);
        const std::string where = file + ":" + std::to_string(c.line);
        if (it == commands_.end()) throw ScriptError(where + ": unknown command \"" + c.name + "\"");
        const int n = static_cast<int>(c.args.size());
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            // Limits of 2 and 3 read "2 to 3", equal limits just "2".
            std::string want = it->second.minArgs == it->second.maxArgs
                                   ? std::to_string(it->second.minArgs)
                                   : std::to_string(it->second.minArgs) + " to " + std::to_string(it->second.maxArgs);
            throw ScriptError(where + ": " + c.name + " takes " + want + " argument(s), got " + std::to_string(n));
        }
    }
}

int Runner::run(const std::vector<ScriptCommand>& script, const std::string& file, std::ostream& out) {
    out_ = &out;
    validate(script, file);
    int expectations = 0;
    for (const auto& c : script) {
        CommandResult r;
        try {
            r = commands_.at(c.name).handler(c.args);
        } catch (const SceneError& e) {
            r = CommandResult::error(e.what());
        } catch (const FieldError& e) {
            r = CommandResult::error(e.what());
        } catch (const Json::exception& e) {
            r = CommandResult::error(e.what());
        }
        // A failed frame check overrides even a passed expectation, but an error from the handler
        // stands and gives exit status 2.
        if (frameFailure_ && r.kind != CommandResult::Error)
            r = CommandResult::fail(*std::exchange(frameFailure_, std::nullopt));
        switch (r.kind) {
        case CommandResult::Ok: break;
        case CommandResult::Expectation: ++expectations; break;
        case CommandResult::Failed: out << "FAIL line " << c.line << ": " << r.message << "\n"; return 1;
        case CommandResult::Error: out << file << ":" << c.line << ": " << r.message << "\n"; return 2;
        }
    }
    out << "ok: " << expectations << " expectations\n";
    return 0;
}

}  // namespace revline
