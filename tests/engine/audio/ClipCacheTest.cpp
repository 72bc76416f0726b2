/*
 * Checks that a stored clip comes back from the cache sample for sample, that a damaged cache file
 * counts as absent, and that the sound generators still produce the output recorded under the
 * current cache version. The first test works on the cache directly and spoils its file in several
 * ways. The second compares checksums of freshly generated sounds with a table. The last runs two
 * engines one after the other on one temporary cache directory, with the cached loop altered in
 * between, so what the second engine plays shows where it got it.
 */
#include "engine/audio/ClipCache.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/MusicGenerator.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/ScopedEnv.h"

namespace revline {
namespace {

class TempDir {
public:
    // The constructor picks a path and creates nothing, so the cache under test starts with no
    // directory. Process id plus counter keeps paths apart, both between test processes running
    // together and within one: "revline-cache-4711-0", then "revline-cache-4711-1".
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                ("revline-cache-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {}
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure through ec, so a file that can't be removed
        // doesn't throw out of a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// FNV-1a style: xor in a byte, then multiply, wrapping in 64 bits. Each sample goes in low byte
// first, whatever the machine's byte order: -2 is 0xFFFE and feeds 0xFE, then 0xFF. Changing any
// of this invalidates the whole table of sums below.
std::uint64_t checksum(const std::vector<std::int16_t>& samples) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::int16_t s : samples)
        for (int b = 0; b < 2; ++b) {
            h ^= static_cast<unsigned char>(static_cast<std::uint16_t>(s) >> (8 * b));
            h *= 1099511628211ull;
        }
    return h;
}

TEST(ClipCache, GivesBackExactlyWhatItStoredAndNothingDamaged) {
    TempDir dir;
    const ClipCache cache(dir.str() + "/sounds");
    EXPECT_FALSE(cache.load("sfx:coin").has_value());
    const ClipData coin = *ClipSynth::synthesize("sfx:coin", "", nullptr);
    cache.store("sfx:coin", coin);
    const auto back = cache.load("sfx:coin");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sampleRate, coin.sampleRate);
    EXPECT_EQ(back->samples, coin.samples);
    EXPECT_FALSE(cache.load("sfx:diamond").has_value());

    const std::string file = cache.fileFor("sfx:coin");
    const auto size = std::filesystem::file_size(file);
    // Stores an intact copy before each kind of damage, so the cases don't build on each other.
    // This also needs store to replace a file that the previous case left broken.
    auto damage = [&](auto&& how) {
        cache.store("sfx:coin", coin);
        how();
        return cache.load("sfx:coin").has_value();
    };
    EXPECT_FALSE(damage([&] { std::filesystem::resize_file(file, size - 7); })) << "cut short";
    EXPECT_FALSE(damage([&] { std::filesystem::resize_file(file, size + 2); })) << "grown";
    EXPECT_FALSE(damage([&] {
        // Opening for both reading and writing keeps the existing contents. Plain output mode
        // would truncate the file and test something else.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.put('\x5a');
    })) << "a sample changed";
    EXPECT_FALSE(damage([&] { std::ofstream(file, std::ios::trunc) << "not a sound"; })) << "other contents";
    // A header claiming two billion frames in a small file is refused before anything is allocated
    // for them (the frame count sits 24 bytes in).
    EXPECT_FALSE(damage([&] {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(24);
        // The shift is done in 64 bits because bit 31 doesn't fit a signed int. The stream closes
        // when the lambda returns, so the new count is on disk before load reads it.
        const std::uint64_t frames = std::uint64_t(1) << 31;
        f.write(reinterpret_cast<const char*>(&frames), sizeof frames);
    })) << "claims more frames than it holds";
    // The control case: with no damage the same steps give a clip, so the refusals above come from
    // the damage.
    EXPECT_TRUE(damage([] {}));

    // No place to write is no cache, quietly.
    const ClipCache nowhere("/proc/revline-cannot-be-here");
    nowhere.store("sfx:coin", coin);
    EXPECT_FALSE(nowhere.load("sfx:coin").has_value());
    EXPECT_FALSE(ClipCache("").load("sfx:coin").has_value());
}

// What the cache keeps is keyed by ClipCache::kGeneratorVersion: a generator whose output changes
// must bump it, or players would hear the old sound from their caches.
TEST(ClipCache, GeneratorsStillMakeWhatThisVersionCached) {
    struct Known {
        std::string text;
        int rate;
        std::uint64_t sum;
    };
    const Known known[] = {
        {"engine", 44100, 12691813732846345533ull},   {"impact", 44100, 17847143926071923002ull},
        {"impact2", 44100, 17316559372600640946ull},  {"impact3", 44100, 4315897729306100656ull},
        {"scrape", 44100, 9173917609698501264ull},    {"coin", 44100, 878039301320162359ull},
        {"diamond", 44100, 386852114867757599ull},    {"click", 44100, 2371627540209681300ull},
        {"pop", 44100, 1739163402891566140ull},       {"popup", 44100, 18105912035616140830ull},
        {"music:menu", 8000, 8946237362046282617ull}, {"music:drive", 8000, 12174900315116979903ull},
    };
    // An assertion that ends the test, so a bumped version gives this one message and not a
    // mismatch for every row.
    ASSERT_EQ(ClipCache::kGeneratorVersion, 1) << "bumped: update the sums below to the new outputs";
    for (const Known& k : known) {
        // True when the text starts with "music:", as rfind from position 0 can match nowhere
        // else. substr(6) then drops that prefix: "music:menu" is generated as "menu".
        const bool music = k.text.rfind("music:", 0) == 0;
        const auto clip =
            music ? MusicGenerator::generate(k.text.substr(6), k.rate) : SoundGenerator::generate(k.text, k.rate);
        ASSERT_TRUE(clip.has_value()) << k.text;
        EXPECT_EQ(checksum(clip->samples), k.sum)
            << k.text << ": the output changed; bump ClipCache::kGeneratorVersion and update this table";
    }
}

// Windowed, a music loop is made aside: its clip comes at once with its length, the samples once
// made; the next start reads them from the cache, aside too (a loop is megabytes).
TEST(InstallAudio, MusicIsMadeAsideOnceThenReadFromTheCache) {
    TempDir dir;
    test::ScopedEnv cacheHome("XDG_CACHE_HOME", dir.str());
    test::ScopedEnv drivers("ALSOFT_DRIVERS", "null");
    const ClipData made = *ClipSynth::synthesize("music:menu", "", nullptr);
    // Waits at most 60 seconds, so a loop that never gets ready fails the test and doesn't hang
    // it. A missing clip gives an empty vector, which then differs from the expected samples.
    auto samplesOf = [](Engine& engine) -> std::vector<std::int16_t> {
        std::shared_ptr<AudioClip> clip = engine.assets().clip("music:menu");
        if (!clip) return {};
        EXPECT_FLOAT_EQ(clip->length(), 9.6f);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!clip->ready() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(clip->ready());
        EXPECT_FLOAT_EQ(clip->length(), 9.6f);
        return clip->samples;
    };
    {
        // The inner scope destroys the first engine before the cache entry is replaced, so the
        // second one is a separate start.
        Engine engine{"", nullptr};
        engine.setHeadless(false);
        installAudio(engine);
        EXPECT_EQ(samplesOf(engine), made.samples);
    }
    // What the cache holds is what the next start plays: put a loop of its own there.
    ClipData marked = made;
    // Changes every 97th sample and keeps the count, so the 9.6 second length still holds while a
    // freshly made loop would no longer compare equal.
    for (std::size_t i = 0; i < marked.samples.size(); i += 97) marked.samples[i] = 1234;
    ClipCache(ClipCache::defaultDir()).store("music:menu", marked);
    Engine again{"", nullptr};
    again.setHeadless(false);
    installAudio(again);
    EXPECT_EQ(samplesOf(again), marked.samples);
}

}  // namespace
}  // namespace revline
