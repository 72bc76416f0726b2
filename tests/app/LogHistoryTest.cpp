// The engine log keeps a bounded history: its sinks see every line, it keeps the most recent ones,
// and the runner's log expectations keep their order across lines that are no longer kept.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

TEST(LogHistory, KeepsTheMostRecentLinesAndSinksSeeAll) {
    Log log;
    size_t seen = 0;
    log.addSink([&](const LogLine&) { ++seen; });
    const size_t total = Log::kHistory + 250;
    for (size_t i = 0; i < total; ++i) log.info("line " + std::to_string(i));
    EXPECT_EQ(seen, total);
    ASSERT_EQ(log.lines().size(), Log::kHistory);
    EXPECT_EQ(log.dropped(), 250u);
    EXPECT_EQ(log.lines().front().text, "line 250");
    EXPECT_EQ(log.lines().back().text, "line " + std::to_string(total - 1));
}

int runScript(Engine& engine, const std::string& text, std::string& out) {
    Runner runner(engine, 1.0f / 60.0f);
    std::ostringstream os;
    const int rc = runner.run(parseScript(text, "s.rls"), "s.rls", os);
    out = os.str();
    return rc;
}

TEST(LogHistory, ExpectationsKeepTheirPlaceWhenOldLinesGo) {
    Engine engine("", nullptr);
    engine.log().info("first");
    for (size_t i = 0; i < Log::kHistory; ++i) engine.log().info("filler");
    engine.log().info("last");
    std::string out;
    EXPECT_EQ(runScript(engine, "expect-log \"last\"\nexpect-no-log \"first\"\n", out), 0) << out;
    EXPECT_EQ(runScript(engine, "expect-log \"first\"\n", out), 1) << "a line no longer kept is not found";
    // After a match the next expectation looks only at later lines, however many went since.
    Runner runner(engine, 1.0f / 60.0f);
    std::ostringstream os;
    EXPECT_EQ(runner.run(parseScript("expect-log \"last\"\n", "a.rls"), "a.rls", os), 0) << os.str();
    for (size_t i = 0; i < Log::kHistory / 2; ++i) engine.log().info("more");
    EXPECT_EQ(runner.run(parseScript("expect-log \"last\"\n", "b.rls"), "b.rls", os), 1) << "matched once already";
    engine.log().info("last");
    EXPECT_EQ(runner.run(parseScript("expect-log \"last\"\n", "c.rls"), "c.rls", os), 0) << os.str();
}

}  // namespace
}  // namespace revline
