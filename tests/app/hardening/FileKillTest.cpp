// Every file the game puts in place, killed (SIGKILL) just before each step of putting it there in
// turn: each sync and rename (FileStepKiller.cpp) and each write to the store's files. What is left
// reads whole, the old file or the new one, never half of one or none; and a best lap never keeps an
// older lap's ghost for good.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/files/FileAccess.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsService.h"
#include "engine/window/WindowSettings.h"
#include "game/driving/GhostRecording.h"
#include "tests/app/hardening/PurchaseFaults.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using namespace hardening;

enum class Left { Old, New, Bad };

// Runs `write` in a child killed before its step `n`; true when it ran to the end instead.
bool writeKilledAt(long n, const std::function<void()>& write) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        test::LogWriteKiller::install(n);
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the writer failed");
    return true;
}

struct FileWrite {
    const char* what;
    std::function<void(const ScratchDir&)> putOld;  // the file as it was before the write
    std::function<void(const ScratchDir&)> write;
    std::function<Left(const ScratchDir&)> judge;
};

std::vector<FileWrite> fileWrites() {
    const auto settingsFile = [](const ScratchDir& d) { return fs::path(d.file("config/revline/settings.json")); };
    const auto windowFile = [](const ScratchDir& d) { return fs::path(d.file("config/revline/window.json")); };
    const auto cache = [](const ScratchDir& d) { return ClipCache(d.file("cache/revline/sounds")); };
    const auto settingsWith = [](int volume) {
        Settings s;
        s.masterVolume = volume;
        return s;
    };
    return {
        {"settings",
         [=](const ScratchDir& d) {
             std::string error;
             ASSERT_TRUE(saveSettings(settingsWith(40), settingsFile(d), error)) << error;
         },
         [=](const ScratchDir& d) {
             SettingsService service;
             service.open(settingsFile(d), [](const std::string&) { ::_exit(3); });
             service.set(settingsWith(70));
         },
         [=](const ScratchDir& d) {
             std::string warning;
             const Settings s = loadSettings(settingsFile(d), warning);
             if (!warning.empty()) return Left::Bad;
             return s.masterVolume == 40 ? Left::Old : s.masterVolume == 70 ? Left::New : Left::Bad;
         }},
        {"window size",
         [=](const ScratchDir& d) {
             std::string error;
             ASSERT_TRUE((WindowSettings{1280, 720, false}.save(windowFile(d), error))) << error;
         },
         [=](const ScratchDir& d) {
             std::string error;
             if (!WindowSettings{1600, 900, true}.save(windowFile(d), error)) ::_exit(3);
         },
         [=](const ScratchDir& d) {
             std::string warning;
             const WindowSettings w = WindowSettings::load(windowFile(d), warning);
             if (!warning.empty()) return Left::Bad;
             if (w == WindowSettings{1280, 720, false}) return Left::Old;
             return w == WindowSettings{1600, 900, true} ? Left::New : Left::Bad;
         }},
        {"sound cache", [](const ScratchDir&) {},
         [=](const ScratchDir& d) { cache(d).store("sfx:coin", *ClipSynth::synthesize("sfx:coin", "", nullptr)); },
         [=](const ScratchDir& d) {
             // An entry that does not read back is no entry and made again: the name must never
             // hold one that is not whole.
             if (!fs::exists(cache(d).fileFor("sfx:coin"))) return Left::Old;
             const auto back = cache(d).load("sfx:coin");
             return back && back->samples == ClipSynth::synthesize("sfx:coin", "", nullptr)->samples ? Left::New
                                                                                                     : Left::Bad;
         }},
    };
}

class FileKills : public ::testing::TestWithParam<FileWrite> {};

TEST_P(FileKills, KillBeforeEveryStepLeavesTheOldFileOrTheNewOneWhole) {
    const FileWrite& w = GetParam();
    int old = 0, fresh = 0;
    bool finished = false;
    for (long n = 1; !finished && n < 100; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        ScratchDir dir;
        w.putOld(dir);
        finished = writeKilledAt(n, [&] { w.write(dir); });
        const Left left = w.judge(dir);
        ASSERT_NE(left, Left::Bad);
        (left == Left::Old ? old : fresh) += 1;
        if (finished) {
            EXPECT_EQ(left, Left::New);
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(old, 2) << "the write was hardly interrupted";
    EXPECT_GE(fresh, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, FileKills, ::testing::ValuesIn(fileWrites()), [](const auto& info) {
    std::string name = info.param.what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// A lap of City in 7.00 s, through every gate (the moves of the time-trial scenarios).
const char* const kLap =
    "prefs set-string CurrentCar Kestrel\nload City\n"
    "move Kestrel -70 0.5 -108\nseconds 1\nmove Kestrel 108 0.5 -102\nseconds 0.5\n"
    "move Kestrel 102 0.5 -54\nseconds 0.5\nmove Kestrel 54 0.5 -48\nseconds 0.5\n"
    "move Kestrel 60 0.5 0\nseconds 0.5\nmove Kestrel 108 0.5 6\nseconds 0.5\n"
    "move Kestrel 102 0.5 108\nseconds 0.5\nmove Kestrel 0 0.5 102\nseconds 0.5\n"
    "move Kestrel -6 0.5 54\nseconds 0.5\nmove Kestrel -54 0.5 60\nseconds 0.5\n"
    "move Kestrel -60 0.5 108\nseconds 0.5\nmove Kestrel -108 0.5 102\nseconds 0.5\n"
    "move Kestrel -102 0.5 -108\nseconds 0.5\n"
    "move Kestrel -70 0.5 -108\nframes 2\n";

GhostRecording ghostOf(float lapTime) {
    GhostRecording g;
    g.scene = "City";
    g.car = "Kestrel";
    g.lapTime = lapTime;
    g.samples = {GhostPose{}, GhostPose{}};
    return g;
}

// A new best lap killed before each of its writes: the store and the ghost file hold the old best
// and its ghost, or the new ghost and the old best (which the next start passes over with a word,
// and the next lap as good replaces), or both new; never the new best with the old ghost.
TEST(FileKills, ABestLapNeverKeepsAnOlderGhost) {
    ScratchDir dir;
    const std::string path = dir.file("progress.db");
    const std::string ghostFile = dir.file("ghosts/City.ghost");
    const std::string script = dir.write("lap.rls", kLap);
    int before = 0, between = 0, after = 0;
    bool finished = false, healChecked = false;
    for (long n = 1; !finished && n < 400; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        resetStore(path, {{"BestLapCity", 8.0f}});
        std::string error;
        const auto old = ghostOf(8).encode();
        ASSERT_TRUE(files::writeFile(ghostFile, {reinterpret_cast<const char*>(old.data()), old.size()}, error));
        const PlayResult r = playKilledAt(path, script, n);
        ASSERT_TRUE(r.killed || r.exited) << r.out;
        finished = r.exited;

        std::vector<std::string> warnings;
        const float best =
            PrefsStore::open(path, [&](const std::string& w) { warnings.push_back(w); })->getFloat("BestLapCity");
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        const files::FileBytes bytes = files::readFile(ghostFile, files::kGhostLimit);
        ASSERT_TRUE(bytes.ok()) << bytes.problem;
        std::string problem;
        const auto ghost = GhostRecording::decode({bytes.bytes.begin(), bytes.bytes.end()}, problem);
        ASSERT_TRUE(ghost) << problem;
        const bool newBest = std::abs(best - 7) < 1e-3f, newGhost = std::abs(ghost->lapTime - 7) < 1e-3f;
        ASSERT_TRUE(newBest || std::abs(best - 8) < 1e-3f) << best;
        ASSERT_FALSE(newBest && !newGhost) << "the new best lap with the old lap's ghost";
        (newBest ? after : newGhost ? between : before) += 1;
        if (newGhost && !newBest && !healChecked) {
            healChecked = true;
            const std::string look = dir.write("look.rls", "prefs set-string CurrentCar Kestrel\nload City\n");
            const ChildResult next =
                runRevline({"--headless", "--prefs", path, "--script", look, "--log", "-"}, dir.path().string());
            EXPECT_NE(next.out.find("warning: Ghost of the best lap ignored: ghosts/City.ghost holds a lap of 7.00 s, "
                                    "the best is 8.00 s"),
                      std::string::npos)
                << next.out;
        }
    }
    EXPECT_TRUE(finished) << "never ran to the end";
    EXPECT_GE(before, 1);
    EXPECT_GE(between, 1) << "no kill came between the ghost and the best lap";
    EXPECT_GE(after, 1);
    std::printf("best lap kills: %d before the ghost, %d between ghost and store, %d after both\n", before, between,
                after - 1);
}

}  // namespace
}  // namespace revline
