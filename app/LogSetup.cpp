/*
 * Decides where a run's log lines go and keeps the log files of earlier runs. LogOutputs::open
 * builds a list of sinks from the options, and attach then hooks that list to an engine's log, so
 * open has to come first. The file sink shares ownership of one LogFile, which lets the same open
 * file serve each engine a restart makes. A file the user named must open or the run stops, while
 * trouble with the default file only produces a warning.
 */
#include "app/LogSetup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <system_error>

#include "app/Version.h"
#include "engine/files/FileAccess.h"
#include "engine/files/UserFolders.h"

namespace revline {
namespace fs = std::filesystem;

namespace {

std::string now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

fs::path numbered(const fs::path& file, int n) { return fs::path(file.string() + "." + std::to_string(n)); }

}  // namespace

// A log file written line by line. A line that cannot be written (a full disk) is said once on
// standard error, so an empty log is never a silent one.
class LogFile {
public:
    LogFile(files::FileHandle handle, fs::path path) : handle_(std::move(handle)), path_(std::move(path)) {}

    void write(const std::string& text) {
        std::string_view rest(text);
        // One write call may take only part of the text, so the loop goes on with what is left.
        while (!rest.empty()) {
            const ssize_t n = ::write(handle_.get(), rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            // A result of 0 is treated as an I/O error, otherwise the loop could spin forever
            // without progress.
            if (n <= 0) return failed(n < 0 ? errno : EIO);
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }

private:
    void failed(int err) {
        if (warned_) return;
        warned_ = true;
        std::cerr << "revline: cannot write log file " << path_.string() << " (" << std::strerror(err)
                  << "); its later lines are lost\n";
    }

    files::FileHandle handle_;
    fs::path path_;
    bool warned_ = false;
};

bool showOnTerminal(const LogLine& line, bool verbose) { return verbose || line.level != LogLevel::Info; }

fs::path defaultLogFile() {
    const fs::path dir = UserFolders::game(UserFolder::State);
    // An empty folder is passed on as an empty path. Appending the name would give a relative path
    // and put the log in the current directory.
    return dir.empty() ? dir : dir / "revline.log";
}

bool rotateLogFiles(const fs::path& file, int keep, std::string& error) {
    std::error_code ec;
    fs::remove(numbered(file, keep - 1), ec);
    // Works from the oldest file to the newest, so no rename lands on a log that has not moved
    // yet. With keep at 3, FILE.2 is removed above, then n = 1 moves FILE.1 to FILE.2 and n = 0
    // moves FILE to FILE.1. Missing files are skipped, so a first run succeeds.
    for (int n = keep - 2; n >= 0; --n) {
        const fs::path from = n == 0 ? file : numbered(file, n);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, numbered(file, n + 1), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

bool LogOutputs::openFile(const fs::path& path, bool own, std::string& error) {
    // Non-blocking so a FIFO with no reader is an error instead of a hang; writes block again.
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (own ? O_NOFOLLOW : 0);
    files::FileHandle handle(::open(path.c_str(), flags, 0644));
    if (!handle.valid()) {
        error = "cannot write log file " + path.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    ::fcntl(handle.get(), F_SETFL, ::fcntl(handle.get(), F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    // The order matters: the file is emptied only once it is known to be a regular one. A file
    // given with --log skips this and is appended to.
    if (own && (::fstat(handle.get(), &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(handle.get(), 0) != 0)) {
        error = "cannot write log file " + path.string() + " (not a regular file)";
        return false;
    }
    auto file = std::make_shared<LogFile>(std::move(handle), path);
    path_ = path;
    file_ = file;
    sinks_.push_back([file](const LogLine& l) { file->write(l.formatted() + "\n"); });
    return true;
}

bool LogOutputs::open(const AppOptions& options, std::string& error, std::string& warning) {
    if (options.logPath == "-") {
        sinks_.push_back([](const LogLine& l) { std::cout << l.formatted() << "\n"; });
        return true;
    }
    const bool verbose = options.verbose;
    // Added before a file is opened, so warnings reach the terminal even when the file cannot be
    // used.
    sinks_.push_back([verbose](const LogLine& l) {
        if (showOnTerminal(l, verbose)) std::cerr << l.formatted() << "\n";
    });
    if (!options.logPath.empty()) return openFile(options.logPath, false, error);
    if (options.headless) return true;

    const fs::path path = defaultLogFile();
    std::string why = "no home folder to keep a log in";
    // Each step runs only if the one before it worked, and the failing step leaves its reason in
    // why. The initial text remains when there is no path at all.
    if (!path.empty() && files::makeFolders(path.parent_path(), why) && rotateLogFiles(path, kLogRunsKept, why) &&
        openFile(path, true, why)) {
        // Written straight to the file, so this heading does not show up on the terminal or among
        // the engine's log lines.
        file_->write(std::string("# revline ") + revlineVersion() + ", " + now() + "\n");
        return true;
    }
    warning = why + "; playing without a log file";
    return true;
}

bool openLogOutputs(const AppOptions& options, LogOutputs& outputs) {
    std::string error, warning;
    if (!outputs.open(options, error, warning)) {
        std::cerr << "revline: " << error << "\n";
        return false;
    }
    if (!warning.empty()) std::cerr << "revline: " << warning << "\n";
    return true;
}

// Replays the held lines before adding the sink, which keeps them in order and passes each on
// once. Attaching twice to the same log would repeat them.
void LogOutputs::attach(Log& log) const {
    for (const auto& sink : sinks_) {
        for (const auto& line : log.lines()) sink(line);
        log.addSink(sink);
    }
}

}  // namespace revline
