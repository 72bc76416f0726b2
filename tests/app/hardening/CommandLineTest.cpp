// Bad command lines the runner tests do not cover: each is refused with exit status 2 and a
// message naming what is wrong, before any play starts. (A default progress location that cannot be
// used is not a command-line error: the game plays on in memory; see StorageFaultTest.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"
#include "tests/app/hardening/HardeningSupport.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace revline {
namespace {

using hardening::ChildResult;
using hardening::linesStartingWith;
using hardening::runRevline;
using hardening::ScratchDir;

// Runs the real game binary as a child process and judges it from outside, by its exit status and
// its combined stdout and stderr. Each test builds its inputs in its own scratch folder, which is
// also the child's home, so runs stay apart from the user's files. Refused command lines come from
// tables of cases run in a loop, each table followed by a good run that shows the setup itself
// works. The content checks instead write a small catalogue with known faults and look for the
// exact message about each.
const std::string kFixture = REVLINE_SOURCE_DIR "/tests/fixtures/runner";

TEST(CommandLine, BadInputIsRefusedWithStatusTwo) {
    ScratchDir dir;
    // Holds a single expectation, which is why the good run at the end must report "ok: 1
    // expectations".
    const std::string script = dir.write("ok.rls", "frames 1\nexpect-scene Start\n");
    const std::string empty = (dir.path() / "empty").string();
    // The folder has to exist, so that this case fails on the absent scenes.json and not on the
    // folder itself.
    std::filesystem::create_directories(empty);
    // Put before each case's own arguments: no window, and progress kept in memory, so that no
    // progress file can be the cause of a refusal.
    const std::vector<std::string> headless{"--headless", "--prefs", ":memory:"};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string mustContain;
    };
    // Each row has one bad value among otherwise usable ones, and its last field is the text the
    // message must contain: the offending path, name or option. The frame step rows cover both
    // ends of the range (0, -0.5 and 5) and text that a lenient number parser would let through:
    // "nan" parses as a float, and "0.02s" starts with a valid number.
    const Case cases[] = {
        {"content folder missing", {"--content", dir.file("nowhere"), "--script", script}, dir.file("nowhere")},
        {"content folder without a catalogue", {"--content", empty, "--script", script}, empty + "/scenes.json"},
        {"start scene not in the catalogue",
         {"--content", kFixture, "--scene", "Nowhere", "--script", script},
         "\"Nowhere\" is not in the catalogue"},
        {"start scene with bad data", {"--content", kFixture, "--scene", "Broken", "--script", script}, "Broken.json"},
        {"script is a folder", {"--content", kFixture, "--script", dir.path().string()}, dir.path().string()},
        {"script option without a file", {"--content", kFixture, "--script"}, "--script"},
        {"log in a folder that does not exist",
         {"--content", kFixture, "--script", script, "--log", dir.file("no/log.txt")},
         dir.file("no/log.txt")},
        {"frame step zero", {"--content", kFixture, "--script", script, "--frame-dt", "0"}, "--frame-dt"},
        {"frame step negative", {"--content", kFixture, "--script", script, "--frame-dt", "-0.5"}, "--frame-dt"},
        {"frame step too long", {"--content", kFixture, "--script", script, "--frame-dt", "5"}, "--frame-dt"},
        {"frame step not a number", {"--content", kFixture, "--script", script, "--frame-dt", "nan"}, "--frame-dt"},
        {"frame step with junk", {"--content", kFixture, "--script", script, "--frame-dt", "0.02s"}, "--frame-dt"},
        {"stray argument", {"--content", kFixture, "--script", script, "garage"}, "garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = headless;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = runRevline(args, dir.path().string());
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find(c.mustContain), std::string::npos) << r.out;
        // The good run prints "ok:" once its script has played, so finding it here would mean the
        // bad value was noticed too late or not at all.
        EXPECT_EQ(r.out.find("ok:"), std::string::npos) << "played anyway: " << r.out;
    }
    // The same command line with good values plays, so the refusals above are about the bad value.
    const ChildResult good = runRevline(
        {"--headless", "--prefs", ":memory:", "--content", kFixture, "--script", script, "--frame-dt", "0.02"},
        dir.path().string());
    EXPECT_EQ(good.exitCode, 0) << good.out;
    EXPECT_NE(good.out.find("ok: 1 expectations"), std::string::npos) << good.out;
}

// `--prefs` naming something that is not a progress file: one line naming it, status 2, and the
// thing at the path exactly as it was, with nothing made beside it.
TEST(CommandLine, PrefsMustBeAFileOrAPlaceForOne) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    const std::string script = dir.write("ok.rls", "frames 1\n");
    // A regular file used as a parent folder in the last case, where no folder can be made below
    // it.
    const std::string blocker = dir.write("blocker", "a file where a folder should be");
    struct Case {
        const char* what;
        std::string path;
        // Called in the loop just before the case runs, not when the table is built, so a case's
        // file appears only at its turn and then stays for the later ones.
        std::function<void()> make;
        std::function<bool()> untouched;
        const char* says;
    };
    // The lambdas below capture these strings by reference, so they must be declared before the
    // table and outlive it.
    const std::string folder = dir.file("Documents"), fifo = dir.file("fifo"), socket = dir.file("sock");
    const std::string document = dir.file("letter.txt"), tiny = dir.file("tiny");
    // Each row pairs a way to make the obstacle with a check that it kept its type or its content.
    // The rows for /dev/null and for the path below a file make nothing, as their obstacle is
    // already there. "SQLite" is six bytes, the start of a real database header but far short of a
    // whole one, so a check of the first letters alone would be fooled.
    const Case cases[] = {
        {"a folder", folder,
         [&] {
             fs::create_directory(folder);
             dir.write("Documents/letter.txt", "dear");
         },
         [&] { return fs::is_directory(folder) && hardening::readFile(folder + "/letter.txt") == "dear"; },
         "is a folder"},
        {"a FIFO", fifo, [&] { ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); }, [&] { return fs::is_fifo(fifo); },
         "is a FIFO"},
        {"a socket", socket, [&] { test::makeSocketAt(socket); }, [&] { return fs::is_socket(socket); }, "is a socket"},
        {"a device", "/dev/null", [] {}, [] { return fs::is_character_file("/dev/null"); }, "is a device"},
        {"a document", document, [&] { dir.write("letter.txt", "Dear diary"); },
         [&] { return hardening::readFile(document) == "Dear diary"; }, "is not a progress file"},
        {"a file shorter than a database header", tiny, [&] { dir.write("tiny", "SQLite"); },
         [&] { return hardening::readFile(tiny) == "SQLite"; }, "is not a progress file"},
        {"below a file", blocker + "/revline/progress.db", [] {},
         [&] { return hardening::readFile(blocker) == "a file where a folder should be"; }, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Counted after make() so that the obstacle itself is included. The folder is also the
        // child's home, so a data or config folder created there by a refused run would change the
        // count too.
        const auto entriesBefore = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
        const ChildResult r = runRevline({"--headless", "--content", kFixture, "--script", script, "--prefs", c.path},
                                         dir.path().string());
        EXPECT_EQ(r.exitCode, 2) << r.out;
        // rfind with position 0 matches only at the very start, so nothing may be printed before
        // this message; with the newline count of one below, it is the whole output.
        EXPECT_EQ(r.out.rfind("revline: --prefs " + c.path + ": ", 0), 0u) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_TRUE(c.untouched());
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), entriesBefore)
            << "something was made beside it";
    }
    // A path where a file can be made is fine, folders and all.
    const ChildResult fresh = runRevline(
        {"--headless", "--content", kFixture, "--script", script, "--prefs", dir.file("new/deeper/progress.db")},
        dir.path().string());
    // Neither "new" nor "deeper" exists beforehand, so success means that the missing parent
    // folders were created as well.
    EXPECT_EQ(fresh.exitCode, 0) << fresh.out;
    EXPECT_TRUE(fs::is_regular_file(dir.file("new/deeper/progress.db")));
    EXPECT_TRUE(linesStartingWith(fresh.out, "warning").empty()) << fresh.out;
}

// Content checking meets a value that would hang the game's sound: it names it and finishes.
TEST(CommandLine, CheckContentNamesValuesOutOfRange) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "content/scenes");
    dir.write("content/scenes.json", R"({"scenes": ["Loud"]})");
    dir.write(
        "content/scenes/Loud.json",
        R"({"objects": [{"name": "Horn", "components": [{"type": "AudioSource", "pitch": 1e10, "loop": true}]}]})");
    const ChildResult r = runRevline({"--check-content", dir.file("content")}, dir.path().string());
    // Problems found in content give status 1, unlike the 2 of a refused command line.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // The pitch is written as 1e10 in the scene but printed as 1e+10, so the expected text follows
    // the output format.
    EXPECT_NE(r.out.find("Loud.json: Horn: AudioSource.pitch: 1e+10 is outside 0 to 4"), std::string::npos) << r.out;
}

// Content checking reads every picture and mesh a scene names, as drawing would, and names each
// bad one with the scene file, the object and the field; a FIFO among them does not stop it.
TEST(CommandLine, CheckContentReadsThePicturesAndMeshesScenesName) {
    ScratchDir dir;
    const std::string content = dir.file("content");
    std::filesystem::create_directories(content + "/scenes");
    dir.write("content/scenes.json", R"({"scenes": ["Looks"]})");
    dir.write("content/scenes/Looks.json", R"({
      "materials": {"Paint": {"textures": {"_MainTex": "big.png"}}, "Plain": {"textures": {"_MainTex": "fine.png"}}},
      "objects": [
        {"name": "Car", "components": [{"type": "MeshFilter", "mesh": "holes.obj"},
                                       {"type": "MeshRenderer", "materials": [{"material": "Paint"}]}]},
        {"name": "Good", "components": [{"type": "MeshFilter", "mesh": "fine.obj"},
                                        {"type": "MeshRenderer", "materials": [{"material": "Plain"}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Sign", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": {"texture": "junk.png"}}]}]},
        {"name": "Pipe", "components": [{"type": "MeshFilter", "mesh": "pipe.obj"}]}]})");
    std::string error;
    // Twice the limit on one side and a single pixel on the other: 16384x1 breaks the rule on side
    // length while the file stays small.
    ASSERT_TRUE(render::ImageData(render::ImageData::kMaxSide * 2, 1).savePng(content + "/big.png", error)) << error;
    ASSERT_TRUE(render::ImageData(4, 4).savePng(content + "/fine.png", error)) << error;
    dir.write("content/junk.png", "not a picture");
    dir.write("content/fine.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Faces count vertices from 1, so with three vertices index 4 is one past the end. The face is
    // on the file's fourth line, hence "holes.obj:4" in the expected message.
    dir.write("content/holes.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
    // check must look at the file type first or it would hang.
    ASSERT_EQ(::mkfifo((content + "/pipe.obj").c_str(), 0600), 0);
    const ChildResult r = runRevline({"--check-content", content}, dir.path().string());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    const std::string scene = content + "/scenes/Looks.json: ";
    // Each text is searched for separately, so the order of the reports does not matter. The total
    // of 4 also shows that the object "Good", with its sound picture and mesh, is not reported. A
    // nested object is named by its path, as in Canvas/Sign. The last entry is wrapped in
    // std::string because the elements of a braced list must share one type.
    for (const std::string& line : {
             scene + "material Paint: textures._MainTex: " + content +
                 "/big.png: 16384x1 pixels, larger than 8192 on a side",
             scene + "Car: MeshFilter.mesh: " + content + "/holes.obj:4: face uses a vertex that does not exist",
             scene + "Canvas/Sign: Image.sprite: " + content + "/junk.png: cannot read image",
             scene + "Pipe: MeshFilter.mesh: " + content + "/pipe.obj is a FIFO, not a file",
             std::string("4 problem(s) in 1 scene(s)"),
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

}  // namespace
}  // namespace revline
