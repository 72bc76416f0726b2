// Mutation fuzzing of scenario scripts: parsing and validation report ScriptError or succeed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Runner.h"
#include "app/Script.h"
#include "engine/prefs/PrefsStore.h"

// Takes the bundled .rls scenarios as seeds, damages a copy of one in each of 5000 rounds, then
// parses and validates it against a single engine and runner shared by all rounds. A round counts
// as ok or refused; another exception type escapes the catch and fails the test. The fixed
// generator seed makes the mutations repeatable for the same seed order.
TEST(ScriptFuzzTest, MutatedScriptsParseOrFailCleanly) {
    std::vector<std::string> seeds;
    for (auto& f : std::filesystem::recursive_directory_iterator(REVLINE_SOURCE_DIR "/tests/scenarios")) {
        if (f.path().extension() != ".rls") continue;
        std::ifstream in(f.path());
        std::stringstream ss;
        ss << in.rdbuf();
        seeds.push_back(ss.str());
    }
    ASSERT_FALSE(seeds.empty());
    revline::Engine engine(REVLINE_SOURCE_DIR "/tests/fixtures/runner", revline::PrefsStore::open(":memory:"));
    revline::Runner runner(engine, 1.0f / 60);
    std::mt19937 rng(99);
    int ok = 0, refused = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string s = seeds[static_cast<size_t>(i) % seeds.size()];
        // The bound is drawn again at each check, so a round makes one to four edits; an emptied
        // string stops it, since the modulo below needs a nonzero size.
        for (int m = 0; m < 1 + static_cast<int>(rng() % 4) && !s.empty(); ++m) {
            const size_t at = rng() % s.size();
            switch (rng() % 4) {
            case 0: s[at] = static_cast<char>(rng() % 256); break;
            case 1: s.resize(at); break;
            case 2: s.insert(at, "\"\\\"\xFF\n#\t "); break;
            default: s.insert(at, std::string(rng() % 3000, '"'));
            }
        }
        try {
            auto script = revline::parseScript(s, "fuzz.rls");
            runner.validate(script, "fuzz.rls");
            ++ok;
        } catch (const revline::ScriptError& e) {
            ++refused;
            EXPECT_EQ(std::string(e.what()).rfind("fuzz.rls:", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(ok + refused, 5000);
}
