/*
 * Checks how a text such as "tone:440:0.5", "sfx:coin" or a file name becomes samples. Most tests
 * go through one helper that synthesizes a clip and records a failure with the error message. The
 * results are then measured for length, loudness, loop joins and frequency, or compared exactly
 * with hand-computed samples. Texts and files that must be refused call the synthesizer directly
 * and look at the wording of the error. The file tests write small WAV files into a directory of
 * their own, while the Ogg test reads one from the source tree.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/MusicGenerator.h"
#include "engine/audio/WavFile.h"
#include "tests/engine/audio/SignalMeasure.h"

namespace revline {
namespace {

using testing::dominantFrequency;
using testing::toFloats;

// Uses EXPECT because the ASSERT macros can't stand in a function that returns a value. After a
// failure the caller goes on with an empty ClipData.
ClipData make(const std::string& text, const std::string& dir = "") {
    std::string error;
    std::optional<ClipData> clip = ClipSynth::synthesize(text, dir, &error);
    EXPECT_TRUE(clip) << text << ": " << error;
    return clip.value_or(ClipData{});
}

// Bounds on the length in seconds. Equal bounds ask for an exact length, while a range leaves a
// generated sound room to be retuned.
struct LengthCase {
    std::string text;
    float minSeconds, maxSeconds;
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, HasItsLengthAndIsTheSameEveryTime) {
    const LengthCase& c = GetParam();
    const ClipData a = make(c.text);
    EXPECT_EQ(a.sampleRate, 44100);
    // The slack of 1e-4 seconds is about four samples at 44100 Hz, enough for rounding of the
    // length and of the float bounds.
    EXPECT_GE(a.length(), c.minSeconds - 1e-4f) << c.text;
    EXPECT_LE(a.length(), c.maxSeconds + 1e-4f) << c.text;
    EXPECT_EQ(a.samples, make(c.text).samples) << c.text << " differs between calls";
}

// "silence:0" is a valid text that gives an empty clip, whereas "tone:440:0" is among the refused
// texts further down. A change to the shared handling of seconds has to keep that difference.
INSTANTIATE_TEST_SUITE_P(Forms, ClipLength,
                         ::testing::Values(LengthCase{"tone:440:0.5", 0.5f, 0.5f},
                                           LengthCase{"tone:1000.5:2", 2.0f, 2.0f},
                                           LengthCase{"silence:1.25", 1.25f, 1.25f},
                                           LengthCase{"silence:0", 0.0f, 0.0f}, LengthCase{"sfx:engine", 1.0f, 1.0f},
                                           LengthCase{"sfx:impact", 0.3f, 1.0f}, LengthCase{"sfx:impact1", 0.3f, 1.0f},
                                           LengthCase{"sfx:impact2", 0.3f, 1.0f}, LengthCase{"sfx:impact3", 0.3f, 1.0f},
                                           LengthCase{"sfx:scrape", 0.9f, 1.2f}, LengthCase{"sfx:coin", 0.3f, 1.0f},
                                           LengthCase{"sfx:diamond", 0.5f, 1.5f}, LengthCase{"sfx:click", 0.01f, 0.1f},
                                           LengthCase{"sfx:pop", 0.1f, 0.5f}, LengthCase{"sfx:popup", 0.1f, 0.5f},
                                           LengthCase{"music:menu", 8.0f, 16.0f},
                                           LengthCase{"music:drive", 8.0f, 16.0f}));

// Leaves out plain "sfx:impact", which ImpactVariantsDiffer shows to be the same sound as
// "sfx:impact1". A new generated sound has to be added here by hand to get the loudness check.
const std::vector<std::string> kGenerated{"sfx:engine", "sfx:impact1", "sfx:impact2", "sfx:impact3",
                                          "sfx:scrape", "sfx:coin",    "sfx:diamond", "sfx:click",
                                          "sfx:pop",    "sfx:popup",   "music:menu",  "music:drive"};

TEST(ClipSynth, GeneratedSoundsAreAudibleAndNeverClipped) {
    for (const std::string& text : kGenerated) {
        const ClipData clip = make(text);
        int loudest = 0;
        // Widened to int before abs, since the magnitude of -32768 doesn't fit 16 bits. The limits
        // of 16000 and 32000 are about 49% and 98% of full scale.
        for (std::int16_t s : clip.samples) loudest = std::max(loudest, std::abs(int(s)));
        EXPECT_GT(loudest, 16000) << text << " is too quiet";
        EXPECT_LT(loudest, 32000) << text << " reaches full scale";
    }
}

// A loop joins without a click when the step from its last sample to its first is no bigger than
// the steps inside it.
TEST(ClipSynth, LoopsJoinWithoutAStep) {
    for (const std::string text : {"sfx:engine", "sfx:scrape", "music:menu", "music:drive"}) {
        const ClipData clip = make(text);
        std::vector<int> steps;
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the sorted steps, not the largest, so a few sharp jumps inside
        // the sound can't excuse a bad join. The one second engine loop has 44100 samples and
        // 44099 steps, so this reads index 43658 and 440 bigger steps lie above it.
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), typical) << text;
    }
}

// A one-shot that began or ended far from zero would click, as the output jumps between silence
// and that sample. 200 is about 0.6% of full scale. The loops are not listed: their ends meet each
// other, not silence.
TEST(ClipSynth, OneShotsStartAndEndQuietly) {
    for (const std::string text : {"sfx:impact1", "sfx:coin", "sfx:diamond", "sfx:click", "sfx:pop", "sfx:popup"}) {
        const ClipData clip = make(text);
        EXPECT_LT(std::abs(clip.samples.front()), 200) << text;
        EXPECT_LT(std::abs(clip.samples.back()), 200) << text;
    }
}

TEST(ClipSynth, ImpactVariantsDiffer) {
    EXPECT_EQ(make("sfx:impact").samples, make("sfx:impact1").samples);
    EXPECT_NE(make("sfx:impact1").samples, make("sfx:impact2").samples);
    EXPECT_NE(make("sfx:impact2").samples, make("sfx:impact3").samples);
    // All three pairs are compared, because the first and third could still be equal when each
    // differs from the second.
    EXPECT_NE(make("sfx:impact1").samples, make("sfx:impact3").samples);
}

TEST(ClipSynth, SoundsHaveTheirCharacter) {
    const int rate = 44100;
    // The last two arguments bound the search in Hz. They must enclose the expected note, or the
    // strongest frequency found would be a different one.
    EXPECT_NEAR(dominantFrequency(toFloats(make("tone:440:0.5").samples), rate, 100, 2000), 440.0, 2.0);
    // The engine hum is low: most of its energy sits under 1 kHz so pitching it up stays a hum.
    EXPECT_GT(testing::lowShare(toFloats(make("sfx:engine").samples), rate, 1000.0), 0.7);
    // The coin's chime rings on its two notes (B5 then E6).
    const double coin = dominantFrequency(toFloats(make("sfx:coin").samples), rate, 200, 4000);
    // Either note passes, since which of the two is stronger depends on how the chime is mixed.
    // The 6 Hz margins are far too narrow to overlap, the notes being some 330 Hz apart.
    EXPECT_TRUE(std::abs(coin - 987.8) < 6.0 || std::abs(coin - 1318.5) < 6.0) << coin;
    // Scraping is noise, not a note: no single frequency dominates it the way a tone does.
    const std::vector<float> scrape = toFloats(make("sfx:scrape").samples);
    // Takes the strongest frequency between 200 and 6000 Hz and compares its power with the
    // squared rms, the mean power of the clip. The division keeps loudness out of the result.
    const double top = testing::powerAt(scrape, rate, dominantFrequency(scrape, rate, 200, 6000));
    EXPECT_LT(top / std::pow(testing::rms(scrape), 2.0), 0.05);
}

TEST(ClipSynth, TonesAreSineWaves) {
    // 441 Hz at 44100 samples a second repeats every 100 samples, so samples 200 to 299 are
    // exactly one period. Sample 225 is a quarter into it, where the sine is 1 and the value 0.5.
    // The clip has 4410 samples, which keeps the window far from its end, and the tolerance of
    // 1e-3 is about 33 steps of 16 bits.
    const ClipData clip = make("tone:441:0.1");
    // After the short fade-in, sample i is 0.5 * sin(2*pi*441*i/44100).
    for (std::size_t i = 200; i < 300; ++i)
        EXPECT_NEAR(clip.samples[i] / 32767.0, 0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * i / 44100.0), 1e-3);
}

// A text that must be refused, and a piece of the message that tells its reason apart from the
// others.
struct BadCase {
    std::string text;
    std::string mentions;
};

class BadClip : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadClip, IsRejectedWithAMessageNamingIt) {
    std::string error;
    // The macro has to expand to a string literal, as it is joined to the path at compile time.
    // The directory is the one that holds the Ogg sample, so file names among the cases are looked
    // up in a real place.
    EXPECT_FALSE(ClipSynth::synthesize(GetParam().text, REVLINE_SOURCE_DIR "/tests/engine/audio/data", &error));
    // The message must quote the text exactly as given, quotation marks included, so whoever wrote
    // it can find it.
    EXPECT_NE(error.find("\"" + GetParam().text + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Several cases mark limits. "1x" must fail although it starts with a number, so the whole field
// has to be used up. 30000 Hz is above 22050, half the 44100 Hz rate and the highest frequency
// such a clip can hold. 9999 seconds would need over 440 million samples.
INSTANTIATE_TEST_SUITE_P(Texts, BadClip,
                         ::testing::Values(BadCase{"", "empty"}, BadCase{"tone:440", "tone:FREQUENCY:SECONDS"},
                                           BadCase{"tone:440:1:2", "tone:FREQUENCY:SECONDS"},
                                           BadCase{"tone:abc:1", "frequency"}, BadCase{"tone:0:1", "frequency"},
                                           BadCase{"tone:30000:1", "frequency"}, BadCase{"tone:440:-1", "seconds"},
                                           BadCase{"tone:440:0", "seconds"}, BadCase{"tone:440:1x", "seconds"},
                                           BadCase{"tone:440:9999", "seconds"}, BadCase{"silence:", "silence:SECONDS"},
                                           BadCase{"silence:-1", "silence:SECONDS"},
                                           BadCase{"silence:x", "silence:SECONDS"},
                                           BadCase{"sfx:nope", "known: engine"}, BadCase{"sfx:", "unknown sound"},
                                           BadCase{"music:nope", "known: menu, drive"},
                                           BadCase{"clip.mp3", ".wav or .ogg"}, BadCase{"missing.wav", "cannot open"},
                                           BadCase{"notvorbis.ogg", "Ogg Vorbis"}));

// Gives each test a directory named after it, so tests of this fixture that run at the same time
// in separate processes don't overwrite each other's files.
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("revline-clips-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is closed on return, so the bytes are on disk before the test reads them. Writing
    // the same name again replaces the old contents.
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream f(dir_ / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path dir_;
};

TEST_F(ClipFiles, WavRoundTripKeepsEverySample) {
    ClipData clip = make("sfx:coin");
    // Relabels the rate without resampling. The clip read back must report 22050, which shows that
    // the rate comes from the file and is not assumed to be 44100.
    clip.sampleRate = 22050;
    std::string error;
    ASSERT_TRUE(WavFile::write((dir_ / "coin.wav").string(), clip, &error)) << error;
    const ClipData back = make("coin.wav", dir_.string());
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.samples, clip.samples);
}

// A hand-built file: 8-bit stereo, with an odd-sized chunk before the data that must be skipped
// together with its pad byte.
TEST_F(ClipFiles, ReadsEightBitStereoAsMono) {
    // The LIST chunk declares 3 bytes, and chunks start at even offsets, so a zero follows "xyz".
    // A reader that didn't skip it would take the next chunk name one byte early and miss "data".
    // The RIFF size is left at 0, so the reader must not depend on it.
    std::vector<std::uint8_t> b{'R',  'I',  'F', 'F', 0,    0,    0, 0,   'W', 'A', 'V', 'E', 'f',
                                'm',  't',  ' ', 16,  0,    0,    0, 1,   0,   2,   0,  // PCM, 2 channels
                                0x40, 0x1F, 0,   0,   0x80, 0x3E, 0, 0,   2,   0,   8,   0,  // 8000 Hz, 8-bit
                                'L',  'I',  'S', 'T', 3,    0,    0, 0,   'x', 'y', 'z', 0,   'd',
                                'a',  't',  'a', 6,   0,    0,    0, 128, 128, 255, 255, 0,   128};
    writeBytes("tiny.wav", b);
    const ClipData clip = make("tiny.wav", dir_.string());
    EXPECT_EQ(clip.sampleRate, 8000);
    // 8-bit WAV samples are unsigned with 128 as silence. The three frames are (128, 128), (255,
    // 255) and (0, 128), or (0, 0), (127, 127) and (-128, 0) once centred. Their averages 0, 127
    // and -64 are then scaled by 256 to 16 bits.
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 127 * 256, -64 * 256}));
}

TEST_F(ClipFiles, StereoSixteenBitIsAveraged) {
    std::vector<std::uint8_t> b{'R', 'I', 'F',  'F',  0, 0,    0,    0,    'W',  'A',  'V',  'E',  'f',
                                'm', 't', ' ',  16,   0, 0,    0,    1,    0,    2,    0,    0x44, 0xAC,
                                0,   0,   0x10, 0xB1, 2, 0,    4,    0,    16,   0,    'd',  'a',  't',
                                'a', 8,   0,    0,    0, 0xE8, 0x03, 0xD0, 0x07, 0x18, 0xFC, 0x18, 0xFC};
    writeBytes("two.wav", b);
    const ClipData clip = make("two.wav", dir_.string());
    // Samples are little-endian: E8 03 and D0 07 are 1000 and 2000, averaging 1500. 18 FC is -1000
    // on both sides, so the sign must survive the averaging.
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{1500, -1000}));
}

TEST_F(ClipFiles, UnreadableWavsNameTheProblem) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string mentions;
    };
    // Each entry has one thing wrong: no RIFF header, data without a preceding fmt chunk, 24 bits
    // per sample, format tag 3 (floating point, where 1 is PCM), and a file that ends after its
    // fmt chunk.
    const std::vector<Case> cases{
        {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0}, "no fmt chunk"},
        {{'R', 'I', 'F',  'F',  0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0, 0, 1, 0,
          1,   0,   0x44, 0xAC, 0, 0, 0, 0, 0,   0,   3,   0,   24,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0},
         "24-bit"},
        {{'R', 'I', 'F',  'F',  0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0, 0, 3, 0,
          1,   0,   0x44, 0xAC, 0, 0, 0, 0, 0,   0,   4,   0,   32,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0},
         "only PCM"},
        {{'R', 'I', 'F', 'F', 0, 0, 0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0,
          0,   0,   1,   0,   1, 0, 0x44, 0xAC, 0,   0,   0,   0,   0,   0,   2,   0,   16, 0},
         "no data chunk"},
    };
    for (const Case& c : cases) {
        writeBytes("bad.wav", c.bytes);
        // Declared inside the loop, so a message left by an earlier case can't satisfy the checks
        // of a later one.
        std::string error;
        EXPECT_FALSE(ClipSynth::synthesize("bad.wav", dir_.string(), &error));
        EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(ClipSynthOgg, DecodesVorbisRelativeToTheContentDirectory) {
    const ClipData clip = make("tone440.ogg", REVLINE_SOURCE_DIR "/tests/engine/audio/data");
    EXPECT_EQ(clip.sampleRate, 44100);
    // Vorbis is lossy, so length and pitch are compared with a margin and the samples are not
    // compared at all. 0.01 seconds is 441 samples.
    EXPECT_NEAR(clip.length(), 0.25f, 0.01f);
    EXPECT_NEAR(dominantFrequency(toFloats(clip.samples), 44100, 100, 2000), 440.0, 3.0);
}

}  // namespace
}  // namespace revline

TEST(MusicLengthTest, LoopSecondsMatchTheSynthesisedLoops) {
    for (const std::string& name : revline::MusicGenerator::names()) {
        SCOPED_TRACE(name);
        const auto seconds = revline::MusicGenerator::loopSeconds(name);
        ASSERT_TRUE(seconds.has_value());
        const auto clip = revline::MusicGenerator::generate(name, 8000);
        ASSERT_TRUE(clip.has_value());
        EXPECT_NEAR(clip->length(), *seconds, 1.0 / 8000);
    }
    EXPECT_FALSE(revline::MusicGenerator::loopSeconds("polka").has_value());
}
