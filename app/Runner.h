#pragma once
// The scenario runner: executes a script of commands against a live engine, frame by frame.
// Exit status: 0 when every expectation holds, 1 at the first that fails, 2 for a script or
// scene-data error.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace revline {

// Outcome of one command.
struct CommandResult {
    enum Kind { Ok, Expectation, Failed, Error } kind = Ok;
    std::string message;
    static CommandResult ok() { return {}; }
    static CommandResult passed() { return {Expectation, ""}; }
    static CommandResult fail(std::string m) { return {Failed, std::move(m)}; }
    static CommandResult error(std::string m) { return {Error, std::move(m)}; }
};

class Runner {
public:
    using Handler = std::function<CommandResult(const std::vector<std::string>& args)>;
    struct CommandSpec {
        int minArgs = 0;
        int maxArgs = 0;
        Handler handler;
    };

    Runner(Engine& engine, float frameDt);

    // Extra commands (ads, urls, screenshots) registered by the modules that provide them.
    void addCommand(const std::string& name, int minArgs, int maxArgs, Handler handler);
    // How one frame is run (windowed play draws and handles events too).
    void setFrameStepper(std::function<void()> step) { step_ = std::move(step); }

    // Checks every command name and argument count; throws ScriptError.
    void validate(const std::vector<ScriptCommand>& script, const std::string& file) const;
    int run(const std::vector<ScriptCommand>& script, const std::string& file, std::ostream& out);

    void runFrames(long n);
    // A condition checked after every frame from now on: a message ends the script with a failure
    // at the command that was running. One check per key; a new one replaces it.
    using FrameCheck = std::function<std::optional<std::string>()>;
    void setFrameCheck(const std::string& key, FrameCheck check) { frameChecks_[key] = std::move(check); }
    void clearFrameCheck(const std::string& key) { frameChecks_.erase(key); }
    Engine& engine() { return *engine_; }
    // Continues the script on another engine (the game restarted); the log cursor starts over.
    void setEngine(Engine& e) {
        engine_ = &e;
        logCursor_ = 0;
    }
    float frameDt() const { return frameDt_; }

    // Where the script's output goes while it runs (dump), or none.
    std::ostream* output() const { return out_; }

    // expect-log's place in the log: the run's line number after the last line it matched, and
    // the first kept line it has not read.
    size_t logLinesRead() const { return logCursor_; }
    size_t unreadLogLine() const {
        const size_t dropped = engine_->log().dropped();
        return logCursor_ > dropped ? logCursor_ - dropped : 0;
    }
    // expect-log matched the kept line `line`: later ones read on from the line after it.
    void logLineMatched(size_t line) { logCursor_ = engine_->log().dropped() + line + 1; }

private:
    Engine* engine_;
    float frameDt_;
    std::function<void()> step_;
    std::map<std::string, CommandSpec> commands_;
    size_t logCursor_ = 0;  // line number of the run after the last line expect-log matched
    std::ostream* out_ = nullptr;
    std::map<std::string, FrameCheck> frameChecks_;
    std::optional<std::string> frameFailure_;
};

}  // namespace revline
