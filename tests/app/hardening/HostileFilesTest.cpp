// Every file the game reads, replaced by something hostile: a FIFO, a folder, a link to a player's
// file elsewhere, a link to nothing, a file past its kind's limit, half of a good file, or a file of
// the wrong kind. The game never hangs on one (a generous time limit stands for "at once"), it ends
// with the one warning naming the file, or the refusal documented for that file, and it writes
// nothing outside its own folders: the player's file a link points at stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/ImageData.h"
#include "game/driving/GhostRecording.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

namespace fs = std::filesystem;
using hardening::ChildOptions;
using hardening::ChildResult;
using hardening::runRevline;
using hardening::ScratchDir;

enum class Kind { Fifo, Folder, LinkElsewhere, DanglingLink, Huge, Truncated, WrongInside };

const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Fifo: return "a FIFO";
    case Kind::Folder: return "a folder";
    case Kind::LinkElsewhere: return "a link to a player's file";
    case Kind::DanglingLink: return "a link to nothing";
    case Kind::Huge: return "too large";
    case Kind::Truncated: return "cut short";
    case Kind::WrongInside: return "of another kind";
    }
    return "";
}

constexpr Kind kKinds[] = {Kind::Fifo, Kind::Folder,    Kind::LinkElsewhere, Kind::DanglingLink,
                           Kind::Huge, Kind::Truncated, Kind::WrongInside};

// What the game must do when the file is bad.
enum class Ends {
    OneWarning,  // plays on (status 0) with exactly one warning, naming the file
    Silently,  // plays on with no warning (the sound cache: a bad entry is no entry, made again)
    Refused,  // stops with status `status` and a message naming the file
};

struct GameFile {
    const char* what;
    std::string file;  // in the scratch home
    std::string good;  // a whole, good file (half of it is "cut short")
    std::string wrong;  // a file of the wrong kind
    std::size_t huge;  // a size past the kind's limit
    std::vector<std::string> args;  // the run that reads it; "HOME/..." is in the scratch home
    Ends ends;
    int status = 0;
    std::string named = {};  // what the message names; empty: the file's full path
    bool windowed = false;
    std::vector<std::pair<Kind, Ends>> except = {};  // kinds that end otherwise
};

std::string ghostBytes() {
    GhostRecording g;
    g.scene = "City";
    g.car = "Kestrel";
    g.lapTime = 7;
    g.samples = {GhostPose{}, GhostPose{}};
    const auto bytes = g.encode();
    return {bytes.begin(), bytes.end()};
}

std::string pngBytes() {
    const std::string file = fs::temp_directory_path() / ("revline-hostile-" + std::to_string(::getpid()) + ".png");
    std::string error;
    render::ImageData(8, 8).savePng(file, error);
    std::string bytes = hardening::readFile(file);
    fs::remove(file);
    return bytes;
}

std::string storeBytes(const ScratchDir& dir) {
    const std::string file = dir.file("made.db");
    PrefsStore::open(file)->setInt("Coins", 3);
    return hardening::readFile(file);
}

const std::string kObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n";
constexpr std::size_t kMiB = std::size_t{1} << 20;

std::vector<GameFile> gameFiles(const ScratchDir& dir) {
    const std::string content = REVLINE_SOURCE_DIR "/content";
    const std::vector<std::string> play{"--headless", "--content", content, "--script", "HOME/play.rls", "--log", "-"};
    const std::vector<std::string> check{"--check-content", "HOME/content"};
    const std::string settings = R"({"masterVolume": 40, "musicVolume": 50, "vsync": false})";
    return {
        {"settings", "config/revline/settings.json", settings, "[1, 2]", 2 * kMiB, play, Ends::OneWarning},
        {"ads settings", "config/revline/ads.json", R"({"testMode": true, "advertSeconds": 3})", "\"adverts\"",
         2 * kMiB, play, Ends::OneWarning},
        {"ghost of the best lap", "data/revline/ghosts/City.ghost", ghostBytes(), "RVGH but no ghost", 3 * kMiB, play,
         Ends::OneWarning, 0, "ghosts/City.ghost"},
        {"progress store", "data/revline/progress.db", storeBytes(dir), "no database", 300 * kMiB, play,
         Ends::OneWarning},
        {"a sound-cache entry", "CACHE", "", "RVLSND1 but no sound", 65 * kMiB, play, Ends::Silently},
        {"--prefs store",
         "elsewhere-store/p.db",
         storeBytes(dir),
         "no database",
         300 * kMiB,
         {"--headless", "--content", content, "--script", "HOME/play.rls", "--prefs", "HOME/elsewhere-store/p.db",
          "--log", "-"},
         Ends::Refused,
         2,
         "",
         false,
         {{Kind::Truncated, Ends::OneWarning}}},
        {"scenario script", "play.rls", "frames 2\nexpect-scene Garage\n", "\x01\x02 \"unclosed", 65 * kMiB, play,
         Ends::Refused, 2},
        {"scene file", "content/scenes/Looks.json",
         R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})", "[1, 2]", 65 * kMiB, check,
         Ends::Refused, 1},
        {"catalogue", "content/scenes.json", R"({"scenes": ["Looks"]})", R"({"scenes": 3})", 65 * kMiB, check,
         Ends::Refused, 1},
        // Named as the scene names them (the scene's own check of a picture that is not there).
        {"picture", "content/sign.png", pngBytes(), "GIF89a, or so it says", 65 * kMiB, check, Ends::Refused, 1,
         "sign.png"},
        {"mesh", "content/thing.obj", kObj, "v 0 0\n", 17 * kMiB, check, Ends::Refused, 1, "thing.obj"},
        {"window size",
         "config/revline/window.json",
         R"({"width": 900, "height": 600})",
         "{\"width\": \"wide\"}",
         2 * kMiB,
         {"--content", content, "--script", "HOME/frames.rls"},
         Ends::OneWarning,
         0,
         "",
         true},
    };
}

// Makes the scratch home's own content for the content check: one scene naming a picture and a mesh.
void makeContent(const ScratchDir& dir) {
    fs::create_directories(dir.path() / "content/scenes");
    dir.write("content/scenes.json", R"({"scenes": ["Looks"]})");
    dir.write("content/scenes/Looks.json", R"({"objects": [
        {"name": "Thing", "components": [{"type": "MeshFilter", "mesh": "thing.obj"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Sign", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": {"texture": "sign.png"}}]}]}]})");
    dir.write("content/sign.png", pngBytes());
    dir.write("content/thing.obj", kObj);
}

void plant(Kind kind, const fs::path& at, const GameFile& f, const ScratchDir& dir) {
    fs::create_directories(at.parent_path());
    std::error_code ec;
    fs::remove_all(at, ec);
    switch (kind) {
    case Kind::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
    case Kind::Folder:
        fs::create_directory(at);
        dir.write(fs::relative(at / "inside", dir.path()).string(), "kept");
        break;
    case Kind::LinkElsewhere: fs::create_symlink(dir.file("elsewhere/notes.txt"), at); break;
    case Kind::DanglingLink: fs::create_symlink(dir.file("elsewhere/nothing"), at); break;
    case Kind::Huge: fs::resize_file(dir.write(fs::relative(at, dir.path()).string(), ""), f.huge); break;
    case Kind::Truncated: dir.write(fs::relative(at, dir.path()).string(), f.good.substr(0, f.good.size() / 2)); break;
    case Kind::WrongInside: dir.write(fs::relative(at, dir.path()).string(), f.wrong); break;
    }
}

std::vector<std::string> messages(const std::string& out) {
    std::vector<std::string> found;
    for (const char* prefix : {"warning: ", "error: ", "revline: "})
        for (const std::string& line : hardening::linesStartingWith(out, prefix)) found.push_back(line);
    return found;
}

TEST(HostileFiles, EachEndsInOneWarningOrItsRefusalAtOnceWritingNothingElsewhere) {
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    ScratchDir scratch;
    const std::vector<GameFile> rows = gameFiles(scratch);
    int runs = 0;
    for (const GameFile& file : rows) {
        if (file.windowed && !display) continue;
        for (const Kind kind : kKinds) {
            GameFile row = file;
            SCOPED_TRACE(std::string(row.what) + " that is " + nameOf(kind));
            ScratchDir dir;
            makeContent(dir);
            dir.write("play.rls", "frames 2\nprefs set-float BestLapCity 7\nload City\nframes 2\n");
            dir.write("frames.rls", "frames 3\n");
            // The best lap the script stores has its ghost beside either store.
            for (const char* ghosts : {"data/revline/ghosts", "elsewhere-store/ghosts"}) {
                fs::create_directories(dir.path() / ghosts);
                dir.write(std::string(ghosts) + "/City.ghost", ghostBytes());
            }
            fs::create_directories(dir.path() / "elsewhere");
            const std::string notes = dir.write("elsewhere/notes.txt", "a player's notes");
            fs::path at = dir.path() / row.file;
            if (row.file == "CACHE") {
                // The entry of a sound the start plays, as a first run makes it.
                ASSERT_EQ(runRevline({"--headless", "--content", REVLINE_SOURCE_DIR "/content"}, dir.path().string())
                              .exitCode,
                          0);
                std::vector<fs::path> entries;
                for (const auto& e : fs::directory_iterator(dir.path() / ".cache/revline/sounds"))
                    entries.push_back(e.path());
                ASSERT_FALSE(entries.empty()) << "the start made no sound-cache entry";
                std::sort(entries.begin(), entries.end());
                at = entries.front();
                row.good = hardening::readFile(at.string());
            }
            plant(kind, at, row, dir);
            std::vector<std::string> args;
            for (std::string a : row.args) {
                if (a.rfind("HOME/", 0) == 0) a = dir.file(a.substr(5));
                args.push_back(a);
            }
            ChildOptions options;
            options.timeLimit = std::chrono::seconds(60);
            const auto started = std::chrono::steady_clock::now();
            const ChildResult r = runRevline(args, dir.path().string(), options);
            ++runs;
            ASSERT_FALSE(r.timedOut) << "hung: " << r.out;
            const std::string named = row.named.empty() ? at.string() : row.named;
            const std::vector<std::string> said = messages(r.out);
            Ends ends = row.ends;
            for (const auto& [k, e] : row.except)
                if (k == kind) ends = e;
            switch (ends) {
            case Ends::OneWarning:
                EXPECT_EQ(r.exitCode, 0) << r.out;
                ASSERT_EQ(said.size(), 1u) << r.out;
                EXPECT_NE(said[0].find(named), std::string::npos) << said[0];
                break;
            case Ends::Silently:
                EXPECT_EQ(r.exitCode, 0) << r.out;
                EXPECT_TRUE(said.empty()) << r.out;
                break;
            case Ends::Refused:
                EXPECT_EQ(r.exitCode, row.status) << r.out;
                EXPECT_NE(r.out.find(named), std::string::npos) << r.out;
                break;
            }
            EXPECT_EQ(hardening::readFile(notes), "a player's notes");
            std::vector<std::string> elsewhere;
            for (const auto& e : fs::directory_iterator(dir.path() / "elsewhere"))
                elsewhere.push_back(e.path().filename().string());
            EXPECT_EQ(elsewhere, std::vector<std::string>{"notes.txt"}) << "written outside the game's folders";
            if (kind == Kind::Folder) {
                EXPECT_EQ(hardening::readFile((at / "inside").string()), "kept");
            }
            std::printf("%-22s %-26s %5.2f s\n", row.what, nameOf(kind),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    }
    EXPECT_GE(runs, 7 * 11);
}

}  // namespace
}  // namespace revline
