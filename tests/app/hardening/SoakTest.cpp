// Long play in one process: a hundred round trips through every scene (soak_cycle.rls beside this
// file, generated from the catalogue). After each one the world holds as many objects as
// after the first, resident memory stays within 5 MB of what it was then, and nothing warned.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "app/Headless.h"
#include "app/Runner.h"
#include "app/RunnerExtensions.h"
#include "app/Script.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

constexpr int kCycles = 100;
constexpr long kMaxGrowthBytes = 5L * 1024 * 1024;

long residentBytes() {
    malloc_trim(0);  // count what is held, not what the allocator keeps cached
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::string warningsSince(const Log& log, size_t from) {
    std::string out;
    for (size_t i = from; i < log.lines().size(); ++i)
        if (log.lines()[i].level == LogLevel::Warning) out += log.lines()[i].text + "\n";
    return out;
}

TEST(Soak, HundredRoundTripsLeakNoObjectsMemoryOrWarnings) {
    const std::string file = REVLINE_SOURCE_DIR "/tests/app/hardening/soak_cycle.rls";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const auto script = parseScript(text.str(), file);
    ASSERT_FALSE(script.empty());

    hardening::ScratchDir dir;
    AppOptions o;
    o.headless = true;
    o.contentDir = REVLINE_SOURCE_DIR "/content";
    o.prefsPath = dir.file("progress.db");
    auto engine = createEngine(o);
    Runner runner(*engine, o.frameDt);
    installRunnerExtensions(runner, o);
    std::string error;
    ASSERT_TRUE(startGame(*engine, o, runner, error)) << error;
    const int atStart = engine->liveObjectCount();
    ASSERT_EQ(warningsSince(engine->log(), 0), "");

    int baseline = -1;
    long rssAfterFirst = 0, rssMax = 0, rssHalfWay = 0;
    size_t logSeen = engine->log().lines().size();
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE("round trip " + std::to_string(cycle));
        std::ostringstream out;
        ASSERT_EQ(runner.run(script, file, out), 0) << out.str();
        ASSERT_EQ(warningsSince(engine->log(), logSeen), "");
        logSeen = engine->log().lines().size();
        const int live = engine->liveObjectCount();
        const long rss = residentBytes();
        if (cycle == 1) {
            baseline = live;
            rssAfterFirst = rssMax = rss;
            continue;
        }
        ASSERT_EQ(live, baseline) << "objects left behind by a round trip";
        rssMax = std::max(rssMax, rss);
        if (cycle == kCycles / 2) rssHalfWay = rss;
    }
    std::printf(
        "live objects: %d at start, %d after each round trip; resident memory %.1f MB after the "
        "first, %.1f MB half way, at most %.1f MB (+%.2f MB)\n",
        atStart, baseline, rssAfterFirst / 1048576.0, rssHalfWay / 1048576.0, rssMax / 1048576.0,
        (rssMax - rssAfterFirst) / 1048576.0);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed blocks in quarantine; resident memory says nothing here.
#else
    EXPECT_LT(rssMax - rssAfterFirst, kMaxGrowthBytes);
#endif
}

}  // namespace
}  // namespace revline
