#include "app/LogSetup.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>

#include "app/Version.h"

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

bool showOnTerminal(const LogLine& line, bool verbose) { return verbose || line.level != LogLevel::Info; }

fs::path defaultLogFile() {
    // The base directory rules: only an absolute XDG_STATE_HOME counts.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return fs::path(state) / "revline" / "revline.log";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "state" / "revline" / "revline.log";
}

bool rotateLogFiles(const fs::path& file, int keep, std::string& error) {
    std::error_code ec;
    fs::remove(numbered(file, keep - 1), ec);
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

bool LogOutputs::openFile(const fs::path& path, std::ios::openmode mode, std::string& error) {
    auto file = std::make_shared<std::ofstream>(path, mode);
    if (!*file) {
        error = "cannot write log file " + path.string();
        return false;
    }
    path_ = path;
    file_ = file;
    sinks_.push_back([file](const LogLine& l) { *file << l.formatted() << "\n" << std::flush; });
    return true;
}

bool LogOutputs::open(const AppOptions& options, std::string& error, std::string& warning) {
    if (options.logPath == "-") {
        sinks_.push_back([](const LogLine& l) { std::cout << l.formatted() << "\n"; });
        return true;
    }
    const bool verbose = options.verbose;
    sinks_.push_back([verbose](const LogLine& l) {
        if (showOnTerminal(l, verbose)) std::cerr << l.formatted() << "\n";
    });
    if (!options.logPath.empty()) return openFile(options.logPath, std::ios::app, error);
    if (options.headless) return true;

    const fs::path path = defaultLogFile();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string why;
    if (ec) {
        why = "cannot make " + path.parent_path().string() + ": " + ec.message();
    } else if (rotateLogFiles(path, kLogRunsKept, why) && openFile(path, std::ios::trunc, why)) {
        *file_ << "# revline " << revlineVersion() << ", " << now() << "\n";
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

void LogOutputs::attach(Log& log) const {
    for (const auto& sink : sinks_) {
        for (const auto& line : log.lines()) sink(line);
        log.addSink(sink);
    }
}

}  // namespace revline
