/*
 * Lets a script check what the game logged, in order. Both commands search from the runner's read
 * position, but only a match by expect-log moves it, so consecutive expectations must be met in
 * the order they are written.
 */
#include "app/LogCommands.h"

#include <string>
#include <vector>

#include "app/Runner.h"

namespace revline {

void installLogCommands(Runner& runner) {
    using R = CommandResult;
    using Args = const std::vector<std::string>&;
    runner.addCommand("expect-log", 1, 2, [&runner](Args a) -> R {
        // With one argument the level stays Info, so a warning with the same text does not match.
        LogLevel level = LogLevel::Info;
        std::string text = a[0];
        if (a.size() == 2) {
            if (a[0] != "warning" && a[0] != "info" && a[0] != "error")
                return R::error("expect-log [warning|info|error] \"TEXT\"");
            level = a[0] == "warning" ? LogLevel::Warning : a[0] == "error" ? LogLevel::Error : LogLevel::Info;
            text = a[1];
        }
        const auto& lines = runner.engine().log().lines();
        const size_t first = runner.unreadLogLine();
        for (size_t i = first; i < lines.size(); ++i) {
            if (lines[i].level == level && lines[i].text == text) {
                // Lines before the match are skipped for good: after A, B, C, a match on C means a
                // later search for A fails.
                runner.logLineMatched(i);
                return R::passed();
            }
        }
        std::string recent;
        // Lists at most 12 lines, while the message still counts all of them.
        for (size_t i = first, shown = 0; i < lines.size() && shown < 12; ++i, ++shown)
            recent += "\n    " + lines[i].formatted();
        return R::fail("expected log line " + LogLine{level, text}.formatted() + " after line " +
                       std::to_string(runner.logLinesRead()) + "; found " + std::to_string(lines.size() - first) +
                       " line(s) since" + (recent.empty() ? "" : ":" + recent));
    });
    runner.addCommand("expect-no-log", 1, 1, [&runner](Args a) -> R {
        const auto& lines = runner.engine().log().lines();
        for (size_t i = runner.unreadLogLine(); i < lines.size(); ++i)
            if (lines[i].text == a[0]) return R::fail("unexpected log line " + lines[i].formatted());
        return R::passed();
    });
}

}  // namespace revline
