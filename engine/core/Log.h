#pragma once
#include <functional>
#include <string>
#include <vector>

namespace revline {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
    // "info: TEXT" or "warning: TEXT", the form written to files and stdout.
    std::string formatted() const;
};

// The engine log. Sinks see every line as it is written; the log also keeps every line of the run
// so the scenario runner can match against them.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(const std::string& text);
    void warning(const std::string& text);
    void write(LogLevel level, const std::string& text);

    int addSink(Sink sink);
    void removeSink(int id);

    const std::vector<LogLine>& lines() const { return lines_; }

private:
    std::vector<LogLine> lines_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
};

}  // namespace revline
