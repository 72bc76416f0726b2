/*
 * Checks how texture and clip texts turn into assets, both through AssetService directly and
 * through a running engine. The load calls return null and fill an error string, while clip() also
 * reports a failure to the Warn sink given at construction. The direct tests collect those reports
 * in a Warned object and the last one reads the engine's log instead. Assets are compared by
 * pointer, so equality means the very same shared object.
 */
#include "engine/core/AssetService.h"

#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// The sink captures this object's address, so a Warned must stay in place and outlive the service
// using it; the tests declare it first for that reason.
struct Warned {
    std::vector<std::string> lines;
    AssetService::Warn sink() {
        return [this](const std::string& what, const std::string& message) { lines.push_back(what + " | " + message); };
    }
};

TEST(AssetServiceTest, TextsAreCheckedWhereTheyAreRead) {
    test::TempContent content;
    content.write("wood.png", "not read here");
    Warned warned;
    AssetService assets(content.path(), warned.sink());
    struct Case {
        bool texture;
        std::string text;
        // Matched as a substring, so a row may quote just the part of the message that matters.
        std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {true, "color:#ff8000", ""},
        {true, "wood.png", ""},
        {true, "gen:asphalt", ""},
        {true, "rt:Mirror", ""},
        {true, "color:orange", "bad texture colour \"color:orange\""},
        {true, "../wood.png", "must stay inside the content folder"},
        {true, "/etc/hostname", "must stay inside the content folder"},
        {true, "stone.png", "texture file \"stone.png\" not found in " + content.path()},
        {false, "tone:440:0.5", ""},
        {false, "silence:2", ""},
        {false, "tone:440", "bad clip \"tone:440\" (use tone:HZ:SECONDS)"},
        {false, "silence:long", "bad clip \"silence:long\" (use silence:SECONDS)"},
        {false, "tone:30000:1", "clip \"tone:30000:1\" is out of range"},
        {false, "silence:0", "clip \"silence:0\" is out of range"},
        {false, "sfx:coin", "cannot load clip \"sfx:coin\": no decoder for it"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier refusal cannot satisfy a later one.
        std::string error;
        const bool made =
            c.texture ? assets.loadTexture(c.text, error) != nullptr : assets.loadClip(c.text, error) != nullptr;
        EXPECT_EQ(made, c.refusal.empty()) << c.text << ": " << error;
        if (!c.refusal.empty()) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.text << ": " << error;
        }
    }
    EXPECT_TRUE(warned.lines.empty()) << "reading scene data logs nothing";
}

TEST(AssetServiceTest, EachTextIsMadeOnceAndShared) {
    test::TempContent content;
    Warned warned;
    AssetService assets(content.path(), warned.sink());
    const auto tone = assets.clip("tone:220:0.25");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone, assets.clip("tone:220:0.25"));
    EXPECT_EQ(tone->source, "tone:220:0.25");
    EXPECT_FLOAT_EQ(tone->length(), 0.25f);
    // The whole text is the key: the same pitch with another length is another clip.
    EXPECT_NE(tone, assets.clip("tone:220:0.5"));
    EXPECT_EQ(assets.texture("color:#102030"), assets.texture("color:#102030"));
}

TEST(AssetServiceTest, ADecoderDecidesWhatATextIs) {
    test::TempContent content;
    Warned warned;
    AssetService assets(content.path(), warned.sink());
    int decoded = 0;
    assets.setClipDecoder([&](const std::string& text, const std::string& dir, std::string* error) {
        // Counts the calls to the decoder, which shows whether a repeated request was answered
        // without decoding again.
        ++decoded;
        EXPECT_EQ(dir, content.path());
        if (text != "sfx:coin") {
            *error = "no such sound";
            return std::optional<AudioClip>();
        }
        AudioClip c;
        c.samples.assign(4410, 0);
        return std::optional<AudioClip>(std::move(c));
    });
    const auto coin = assets.clip("sfx:coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->source, "sfx:coin");  // named by its text whatever the decoder says
    EXPECT_EQ(assets.clip("sfx:coin"), coin);
    // Has to come before the tone request below, which also reaches the decoder and would raise
    // the count to 2.
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(assets.clip("tone:440:1"), nullptr);  // the default synthesiser is replaced
    ASSERT_EQ(warned.lines.size(), 1u);
    EXPECT_EQ(warned.lines[0], "clip tone:440:1 | no such sound");
}

TEST(AssetServiceTest, ABadTextAtRunTimeWarnsOnceNamingTheComponentThatAsked) {
    test::TempContent content;
    auto engine = test::makeEngine(content);
    GameObject* horn = engine->createObject("Horn");
    struct Asker : Component {};
    Asker& asker = *horn->addComponent<Asker>();
    for (int i = 0; i < 3; ++i) {
        // The lookup runs inside guard() so that the engine knows which component is asking; the
        // warning can then say "on Horn". Three failing lookups of one text must leave a single
        // warning.
        engine->guard(asker, "Update", [&] { EXPECT_EQ(engine->assets().clip("sfx:honk"), nullptr); });
    }
    int warnings = 0;
    for (const LogLine& l : engine->log().lines()) {
        if (l.level != LogLevel::Warning) continue;
        ++warnings;
        EXPECT_NE(l.text.find("on Horn: cannot load clip \"sfx:honk\""), std::string::npos) << l.text;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace revline
