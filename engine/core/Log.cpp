/*
 * Keeps a bounded history of log lines and passes each new line to the registered sinks. The level
 * helpers all go through write(), which stores the line before any sink sees it.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace revline {

std::string LogLine::formatted() const {
    return (level == LogLevel::Info ? "info: " : level == LogLevel::Warning ? "warning: " : "error: ") + text;
}

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, const std::string& text) {
    lines_.push_back({level, text});
    // One line is added per call, so dropping one from the front is enough to restore the limit.
    if (lines_.size() > kHistory) {
        lines_.pop_front();
        ++dropped_;
    }
    // Copy: a sink may remove itself while being called.
    auto sinks = sinks_;
    for (auto& [id, sink] : sinks) sink(lines_.back());
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextSinkId_, std::move(sink));
    return nextSinkId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

}  // namespace revline
