#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Log.h"

namespace revline {

// Where one run's log goes. `--log FILE` or `--log -` (standard output) take every line, as
// scenarios expect; without --log, windowed play writes every line to the rotating file in the
// state folder. The terminal (standard error) shows warnings only, or every line with --verbose;
// with `--log -` the lines are on standard output already.
class LogFile;

class LogOutputs {
public:
    // False and `error` naming the file when --log FILE cannot be written. The rotating file is a
    // convenience: when it cannot be written the run goes on and `warning` says so.
    bool open(const AppOptions& options, std::string& error, std::string& warning);

    // Passes the lines the log holds already and every later one on. Called again for the engine a
    // restart makes.
    void attach(Log& log) const;

    const std::filesystem::path& file() const { return path_; }

private:
    // `own`: the game's rotating log, where a link planted at the name is not followed.
    bool openFile(const std::filesystem::path& path, bool own, std::string& error);

    std::filesystem::path path_;
    std::shared_ptr<LogFile> file_;
    std::vector<Log::Sink> sinks_;
};

// LogOutputs::open, with its error or warning on standard error. False: the run cannot go on.
bool openLogOutputs(const AppOptions& options, LogOutputs& outputs);

// True for the lines the terminal shows.
bool showOnTerminal(const LogLine& line, bool verbose);

// $XDG_STATE_HOME/revline/revline.log, else ~/.local/state/revline/revline.log; empty without a home.
std::filesystem::path defaultLogFile();

// Makes room for a new run's log at `file`: FILE.1 becomes FILE.2 and so on, FILE becomes FILE.1, and
// what would go past FILE.(keep-1) is dropped, so the last `keep` runs stay. False and `error` when a
// file cannot be moved.
bool rotateLogFiles(const std::filesystem::path& file, int keep, std::string& error);

constexpr int kLogRunsKept = 3;

}  // namespace revline
