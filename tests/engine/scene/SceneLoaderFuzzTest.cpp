// Mutation fuzzing of scene data: whatever the bytes, loading either succeeds or is refused with a
// reason naming the file; it never crashes, hangs or throws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/engine/core/CoreTestSupport.h"

namespace {

using revline::test::TempContent;

std::vector<std::string> seedScenes() {
    std::vector<std::string> seeds;
    for (const char* dir : {REVLINE_SOURCE_DIR "/content/scenes", REVLINE_SOURCE_DIR "/tests/fixtures/runner/scenes"}) {
        if (!std::filesystem::exists(dir)) continue;
        for (auto& f : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str().size() < 400000) seeds.push_back(ss.str());
        }
    }
    // A named string: pushing the temporary trips a false -Warray-bounds in GCC 12's inlined copy.
    const std::string templated = R"({"templates": {"T": {"name": "T", "children": [{"name": "C"}]}},
      "objects": [{"name": "A", "components": [{"type": "Button", "onClick": []}, {"type": "Text", "text": "t"}]}]})";
    seeds.push_back(templated);
    return seeds;
}

std::string mutate(std::string s, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    switch (pick(7)) {
    case 0:  // flip bytes
        for (int i = 0; i < 1 + static_cast<int>(pick(8)) && !s.empty(); ++i)
            s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
    case 1:  // truncate
        s.resize(pick(s.size() + 1));
        break;
    case 2: {  // huge or odd numbers in place of a digit
        static const char* nums[] = {"1e308", "-1e309", "99999999999999999999", "-0", "NaN", "0.0000001", "4294967296"};
        const size_t at = s.find_first_of("0123456789", pick(s.size()));
        if (at != std::string::npos) s.replace(at, 1, nums[pick(7)]);
        break;
    }
    case 3: {  // deep nesting
        const size_t depth = 1 + pick(5000);
        s = "{\"objects\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
        break;
    }
    case 4: {  // deep object nesting through children
        std::string o = "{\"name\": \"x\"}";
        for (int i = 0, n = 1 + static_cast<int>(pick(200)); i < n; ++i)
            o = "{\"name\": \"x\", \"children\": [" + o + "]}";
        s = "{\"objects\": [" + o + "]}";
        break;
    }
    case 5:  // invalid UTF-8 inside strings
        for (int i = 0; i < 4 && !s.empty(); ++i) {
            const size_t at = s.find('"', pick(s.size()));
            if (at != std::string::npos) s.insert(at + 1, "\xC3\x28\xFF\xFE");
        }
        break;
    default: {  // splice a chunk of the document somewhere else
        if (s.size() < 4) break;
        const size_t a = pick(s.size()), len = pick(std::min<size_t>(200, s.size() - a));
        s.insert(pick(s.size()), s.substr(a, len));
    }
    }
    return s;
}

TEST(SceneLoaderFuzzTest, MutatedScenesFailCleanly) {
    const auto seeds = seedScenes();
    ASSERT_FALSE(seeds.empty());
    TempContent content;
    content.write("scenes.json", R"({"scenes": ["Fuzz"]})");
    auto engine = revline::test::makeEngine(content);
    engine->loadCatalogue();
    std::mt19937 rng(1234);
    int loaded = 0, refused = 0;
    const int cases = 3000;
    for (int i = 0; i < cases; ++i) {
        std::string doc = seeds[static_cast<size_t>(i) % seeds.size()];
        for (int m = 0, n = 1 + static_cast<int>(rng() % 3); m < n; ++m) doc = mutate(doc, rng);
        content.scene("Fuzz", doc);
        if (std::string error; engine->loadScene("Fuzz", error)) {
            for (int f = 0; f < 3; ++f) engine->frame(1.0f / 60);
            ++loaded;
        } else {
            ++refused;
            EXPECT_NE(error.find("Fuzz.json"), std::string::npos) << error;
        }
    }
    EXPECT_EQ(loaded + refused, cases);
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
}

}  // namespace
