/*
 * Checks recorded ghost laps from the samples up to the files they are kept in. A made-up lap with
 * simple motion is sampled between its points, encoded and decoded, and then damaged byte by byte
 * to see which reason the decoder gives. The file tests save and load the same lap through
 * GhostFiles, in a scratch folder or in memory, and tell a missing ghost from a damaged one.
 */
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/driving/GhostFiles.h"
#include "game/driving/GhostRecording.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

// Every value is a simple function of time, so any pose can be worked out by hand: 10 m/s along x,
// -3 along z, one radian a second about y. At 50 samples a second, 101 samples span 100 gaps,
// which is 2.0 s.
GhostRecording lap(std::size_t samples = 101) {
    GhostRecording g;
    g.scene = "City";
    g.car = "Kestrel";
    g.sampleRate = 50;
    for (std::size_t i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / g.sampleRate;
        g.samples.push_back({Vec3(10 * t, 0.5f, -3 * t), glm::angleAxis(t, Vec3(0, 1, 0)), 0.1f * t});
    }
    // Comes after the loop because the duration follows from the samples.
    g.lapTime = g.duration();
    g.splits = {0.5f, 1.25f};
    return g;
}

// Bytes are little-endian; these put the checksum right after a deliberate change.
void putU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}
// Recomputes the CRC-32 over everything but the last four bytes and stores it there. Without it a
// deliberate change would stop at the checksum and never reach the check being tested. The buffer
// must hold at least four bytes.
void reseal(std::vector<std::uint8_t>& b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i + 4 < b.size(); ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    putU32(b, b.size() - 4, c ^ 0xFFFFFFFFu);
}

TEST(GhostRecording, PoseBetweenSamplesIsInterpolatedAndClampedAtTheEnds) {
    const GhostRecording g = lap();
    // 0.51 s * 50 = 25.5, so each value lies midway between two samples: x is 10 * 0.51 = 5.1 and
    // the turn is 0.51 radians.
    const GhostPose mid = g.poseAt(0.51f);  // halfway from sample 25 to 26
    EXPECT_NEAR(mid.position.x, 5.1f, 1e-4f);
    EXPECT_NEAR(mid.position.z, -1.53f, 1e-4f);
    EXPECT_NEAR(mid.steer, 0.051f, 1e-5f);
    EXPECT_NEAR(glm::angle(mid.rotation), 0.51f, 1e-4f);
    EXPECT_EQ(g.poseAt(-1).position, g.samples.front().position);
    EXPECT_EQ(g.poseAt(99).position, g.samples.back().position);
    EXPECT_FLOAT_EQ(g.duration(), 2.0f);
}

TEST(GhostRecording, EncodedLapReadsBackTheSame) {
    const GhostRecording g = lap();
    std::string problem;
    const auto back = GhostRecording::decode(g.encode(), problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->scene, "City");
    EXPECT_EQ(back->car, "Kestrel");
    EXPECT_FLOAT_EQ(back->lapTime, g.lapTime);
    EXPECT_FLOAT_EQ(back->sampleRate, 50);
    EXPECT_EQ(back->splits, g.splits);
    ASSERT_EQ(back->samples.size(), g.samples.size());
    EXPECT_EQ(back->samples[37].position, g.samples[37].position);
    EXPECT_FLOAT_EQ(back->samples[37].steer, g.samples[37].steer);
}

TEST(GhostRecording, DamagedBytesAreRefusedWithTheReason) {
    const std::vector<std::uint8_t> good = lap().encode();
    // Two bytes stand before each name, so the offset is 23. It holds only for the names that
    // lap() uses.
    const std::size_t lapTimeAt = 4 + 4 + 2 + 4 + 2 + 7;  // magic, version, "City", "Kestrel"
    // Changes that are not resealed must fail at the signature or the checksum; the resealed ones
    // get past both and test the later checks.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* problem;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a ghost file"},
        {"another file", [](auto& b) { b[0] = 'P'; }, "not a ghost file"},
        {"cut short", [](auto& b) { b.resize(b.size() / 2); }, "checksum mismatch"},
        {"one bit flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }, "checksum mismatch"},
        {"checksum cut off", [](auto& b) { b.resize(b.size() - 4); }, "checksum mismatch"},
        {"a later version",
         [](auto& b) {
             putU32(b, 4, 2);
             reseal(b);
         },
         "format version 2, expected 1"},
        {"no lap time",
         [&](auto& b) {
             putU32(b, lapTimeAt, 0);
             reseal(b);
         },
         "malformed header"},
        {"lap time not a number",
         [&](auto& b) {
             putU32(b, lapTimeAt, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()));
             reseal(b);
         },
         "malformed header"},
        {"one sample missing",
         [](auto& b) {
             // A sample takes 32 bytes: three floats of position, four of rotation and one of
             // steer. This cuts out the last one and keeps the 4-byte checksum, so the data no
             // longer matches the stored count.
             b.erase(b.end() - 36, b.end() - 4);
             reseal(b);
         },
         "wrong sample count"},
        {"a position out in space",
         [](auto& b) {
             putU32(b, b.size() - 4 - 32, std::bit_cast<std::uint32_t>(1e30f));
             reseal(b);
         },
         "bad sample"},
        {"zero rotation",
         [](auto& b) {
             // Skips the 12 bytes of position in the last sample to clear its four rotation
             // floats, which leaves a quaternion that cannot be normalised.
             const std::size_t q = b.size() - 4 - 32 + 12;
             std::memset(&b[q], 0, 16);
             reseal(b);
         },
         "bad sample"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        std::string problem;
        EXPECT_FALSE(GhostRecording::decode(bytes, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

// Ghost files of a store kept in a scratch folder of its own.
struct Folder {
    // The process id keeps test runs at the same time apart, and clearing first removes what a
    // crashed run with the same id left behind.
    Folder() : dir(fs::temp_directory_path() / ("revline-ghosts-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Folder() { fs::remove_all(dir); }
    fs::path dir;
};

TEST(GhostFiles, SavedBesideTheStoreWholeAndReadBack) {
    Folder folder;
    // Declared after the folder, so the engine is destroyed before the folder is deleted.
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open((folder.dir / "progress.db").string()));
    GhostFiles files(engine);
    std::string problem;
    ASSERT_TRUE(files.save(lap(), problem)) << problem;
    EXPECT_EQ(files.pathFor("City"), (folder.dir / "ghosts" / "City.ghost").string());
    EXPECT_TRUE(fs::exists(folder.dir / "ghosts" / "City.ghost"));
    // No temporary file may be left once the save has succeeded.
    EXPECT_FALSE(fs::exists(folder.dir / "ghosts" / "City.ghost.tmp"));
    GhostRecording back;
    EXPECT_EQ(files.load("City", back, problem), GhostFiles::Read::Loaded) << problem;
    EXPECT_EQ(back.samples.size(), 101u);
    EXPECT_EQ(files.load("Airport", back, problem), GhostFiles::Read::Missing);
}

TEST(GhostFiles, AFileThatIsNotWhollyAGhostReadsAsDamaged) {
    Folder folder;
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open((folder.dir / "progress.db").string()));
    GhostFiles files(engine);
    std::string problem;
    ASSERT_TRUE(files.save(lap(), problem));
    const fs::path file = folder.dir / "ghosts" / "City.ghost";
    // With 100 bytes gone, the last four are no longer the checksum, so the loader reports a
    // mismatch.
    fs::resize_file(file, fs::file_size(file) - 100);
    GhostRecording back;
    EXPECT_EQ(files.load("City", back, problem), GhostFiles::Read::Damaged);
    EXPECT_EQ(problem, "checksum mismatch");
    // A whole ghost of another map under this map's name.
    GhostRecording other = lap();
    other.scene = "OffRoad";
    ASSERT_TRUE(files.save(other, problem));
    // The rename replaces the shortened file. This one is intact, so only the scene name stored
    // inside can show that it belongs elsewhere.
    fs::rename(folder.dir / "ghosts" / "OffRoad.ghost", file);
    EXPECT_EQ(files.load("City", back, problem), GhostFiles::Read::Damaged);
    EXPECT_EQ(problem, "recorded on OffRoad");
}

TEST(GhostFiles, AStoreInMemoryKeepsItsGhostsInMemory) {
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:"));
    GhostFiles files(engine);
    std::string problem;
    EXPECT_EQ(files.pathFor("City"), "");
    ASSERT_TRUE(files.save(lap(), problem)) << problem;
    GhostRecording back;
    // A new GhostFiles on the same engine still finds the lap, so it is not kept in the GhostFiles
    // object; a second engine with its own memory store has none.
    EXPECT_EQ(GhostFiles(engine).load("City", back, problem), GhostFiles::Read::Loaded);
    Engine other(REVLINE_SOURCE_DIR "/content", PrefsStore::open(":memory:"));
    EXPECT_EQ(GhostFiles(other).load("City", back, problem), GhostFiles::Read::Missing);
}

TEST(GhostFiles, SceneNamesThatCouldLeaveTheFolderGetNoFile) {
    Folder folder;
    Engine engine(REVLINE_SOURCE_DIR "/content", PrefsStore::open((folder.dir / "progress.db").string()));
    GhostFiles files(engine);
    // Besides separators and dots, an empty name and one with a space are refused too, while
    // letters, digits, hyphens and underscores pass below.
    for (const char* name : {"../City", "a/b", "", ".", "City Night"}) {
        GhostRecording g = lap();
        g.scene = name;
        std::string problem;
        EXPECT_FALSE(files.save(g, problem)) << name;
        EXPECT_EQ(files.pathFor(name), "") << name;
    }
    EXPECT_TRUE(GhostFiles::usableName("Off-Road_2"));
    // This is where "../City" would have ended up if it had been joined to the ghosts folder.
    EXPECT_FALSE(fs::exists(folder.dir / "City.ghost"));
}

}  // namespace
}  // namespace revline
