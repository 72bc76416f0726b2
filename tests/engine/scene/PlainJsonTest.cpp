/*
 * Holds the quick reader, readPlainJson, to the full one, Json::parse. The quick reader may
 * decline a text, but whatever it accepts must come out identical, down to the kind of number and
 * the bits of a double. The shared check passes silently when a text is declined, so tests that
 * expect a quick read assert that separately. Fixed lists, the game's own content and random texts
 * all go through these two steps.
 */
#include "engine/scene/PlainJson.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace revline {
namespace {

// Equal down to the kind of value: 1, 1u and 1.0 are three different things here.
bool identical(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size()) return false;
        // Both objects are walked in step; the sizes compared above keep j from running past the
        // end of b.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !identical(i.value(), j.value())) return false;
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!identical(a[i], b[i])) return false;
        return true;
    }
    case Json::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        // Compares bits, since == would take 0.0 and -0.0 for the same value.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: return a == b;
    }
}

// What the quick reader gives must be what the full reader gives; what it declines, the full
// reader reads or refuses on its own.
void expectAgrees(const std::string& text) {
    const std::optional<Json> quick = readPlainJson(text);
    if (!quick) return;
    Json full;
    ASSERT_NO_THROW(full = Json::parse(text)) << "read by the quick reader only: " << text;
    EXPECT_TRUE(identical(*quick, full)) << text << "\nquick: " << quick->dump() << "\nfull:  " << full.dump();
}

TEST(PlainJson, ReadsValuesAsTheFullReaderDoes) {
    // Among these are both sides of the integer limits: 18446744073709551615 is the largest
    // unsigned 64-bit value and the next number no longer fits. An object with the key "b" twice
    // checks that repeats are settled as in the full reader.
    const char* texts[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "1.5",
        "-0.0",
        "1e5",
        "1E+5",
        "2.5e-3",
        "0.1",
        "2.2250738585072014e-308",
        "4.9e-324",
        "1.7976931348623157e308",
        "true",
        "false",
        "null",
        "\"\"",
        "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
        "[]",
        "{}",
        " [1, 2.0, \"3\", [true], {\"k\": null}] ",
        "{\"b\": 1, \"a\": 2, \"b\": 3}",
        "{\"x\": {\"y\": [1, {\"z\": []}]}}",
        "\n\t{\r\n \"k\" : -12 }\n",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(readPlainJson(t).has_value());
        expectAgrees(t);
    }
}

TEST(PlainJson, LeavesMistakesAndRarerTextToTheFullReader) {
    const char* texts[] = {
        "",
        " ",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "1e400",
        "-1e400",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "\"open",
        "\"tab\there\"",
        "\"\\u00e9\"",
        "\"\xc3\xa9\"",
        "\"\\x\"",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{1: 2}",
        "[",
        "{",
        "]",
        "1 2",
        "\xEF\xBB\xBF{}",
        "[1]x",
        "{} {}",
        "/* note */ {}",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(readPlainJson(t).has_value());
    }
    // Well formed, so what is declined here is the depth of 1000 arrays.
    EXPECT_FALSE(readPlainJson(std::string(1000, '[') + std::string(1000, ']')).has_value());
}

TEST(PlainJson, EverySceneOfTheGameReadsAsTheFullReaderReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(REVLINE_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        // A content file that needs the full reader fails this test, even if it is valid JSON.
        ASSERT_TRUE(readPlainJson(ss.str()).has_value());
        expectAgrees(ss.str());
        ++files;
    }
    // Without a count, a folder with no scenes in it would pass.
    EXPECT_GT(files, 5);
}

// Random texts made of JSON's own pieces, most of them wrong somewhere.
TEST(PlainJson, RandomTextsNeverReadOtherwiseThanByTheFullReader) {
    const char* pieces[] = {"{",    "}",    "[",  "]",  ",", ":",  " ",  "\"k\"", "\"\\n\"",
                            "0",    "-",    "1",  "23", ".", "e",  "E",  "+",     "5",
                            "true", "null", "\"", "\\", "x", "\t", "-0", "9e9",   "\"a\":"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(15);
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = 1 + int(random() % 12);
        for (int k = 0; k < n; ++k) text += pieces[random() % std::size(pieces)];
        if (readPlainJson(text)) ++read;
        expectAgrees(text);
        // One disagreement is enough; going on could print thousands more.
        if (HasFailure()) return;
    }
    // Guards against a reader that declines everything, which would pass each check above.
    EXPECT_GT(read, 100);  // a fair share of them were whole JSON
}

}  // namespace
}  // namespace revline
