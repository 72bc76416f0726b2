#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace revline {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // "info: TEXT", "warning: TEXT" or "error: TEXT", the form written to files and stdout.
    std::string formatted() const;
};

// The engine log. Sinks see every line as it is written; the log also keeps the most recent lines
// (kHistory of them) so the scenario runner can match against them. A long run's memory does not
// grow with its log.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    static constexpr std::size_t kHistory = 10000;

    void info(const std::string& text);
    void warning(const std::string& text);
    void error(const std::string& text);  // something failed and was contained
    void write(LogLevel level, const std::string& text);

    int addSink(Sink sink);
    void removeSink(int id);

    // The kept lines, oldest first: lines()[i] is line number dropped() + i of the run.
    const std::deque<LogLine>& lines() const { return lines_; }
    // Lines written in all and no longer kept.
    std::size_t dropped() const { return dropped_; }

private:
    std::deque<LogLine> lines_;
    std::size_t dropped_ = 0;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSinkId_ = 1;
};

}  // namespace revline
