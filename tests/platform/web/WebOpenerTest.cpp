/*
 * Tests which addresses are accepted for opening in a browser and what happens to them afterwards.
 * A table drives the address check by itself, then fixture tests pass addresses through
 * openWebAddress on a headless engine and read the outcome back from the engine's log and its list
 * of opened addresses. The last test turns headless off and puts a fake xdg-open first on PATH, so
 * a real child process runs and its received arguments can be compared with the address.
 */
#include "platform/web/WebOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace revline {
namespace {

struct AddressCase {
    const char* url;
    bool accepted;
};

class WebAddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTable, OnlyWebAddressesWithAHostAreAccepted) {
    EXPECT_EQ(isOpenableWebAddress(GetParam().url), GetParam().accepted);
}

// The rows cover the edges of the check: the scheme matches in any case, a host must be present
// (":80" alone is a port without one), and a port must be numeric. Colons inside the brackets of
// "[::1]" belong to the host. Spaces, quotes, newline and 0x7f are refused wherever the rows place
// them.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTable,
    ::testing::Values(AddressCase{"https://example.com", true}, AddressCase{"http://example.com/a?b=c#d", true},
                      AddressCase{"HTTPS://Example.com/", true}, AddressCase{"https://example.com:8080/x", true},
                      AddressCase{"https://[::1]:8080/", true}, AddressCase{"https://user@example.com/", true},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"https://", false}, AddressCase{"https:///path", false},
                      AddressCase{"https://:80/", false}, AddressCase{"https://exa mple.com", false},
                      AddressCase{"https://example.com/a b", false}, AddressCase{"https://example.com/\n", false},
                      AddressCase{"https://example.com/\x7f", false}, AddressCase{"ftp://example.com", false},
                      AddressCase{"https://ex\"ample.com", false}, AddressCase{"https://example.com:port/", false},
                      AddressCase{"//example.com", false}, AddressCase{"", false},
                      AddressCase{"-https://example.com", false}));

class WebOpenerTest : public ::testing::Test {
protected:
    // Matches the whole text at Warning level, so a differently escaped message or another level
    // does not count.
    bool warned(const std::string& text) {
        for (auto& l : engine_.log().lines())
            if (l.level == LogLevel::Warning && l.text == text) return true;
        return false;
    }
    Engine engine_{"", nullptr};
};

TEST_F(WebOpenerTest, RefusesFileAndScriptAddressesWithAWarning) {
    EXPECT_FALSE(openWebAddress(engine_, "file:///etc/passwd"));
    EXPECT_FALSE(openWebAddress(engine_, "javascript:alert(\"hi\")"));
    EXPECT_TRUE(warned("refused to open address: \"file:///etc/passwd\""));
    // Quotes inside the address are logged with a backslash before them, which keeps the closing
    // quote of the message unambiguous.
    EXPECT_TRUE(warned("refused to open address: \"javascript:alert(\\\"hi\\\")\""));
    EXPECT_TRUE(openedWebAddresses(engine_).empty());
}

TEST_F(WebOpenerTest, AWarningNeverCarriesRawControlCharacters) {
    EXPECT_FALSE(openWebAddress(engine_, "https://example.com/\ninfo: fake line"));
    // The newline becomes the four characters \x0A, so the text after it cannot pass for a log
    // entry of its own.
    EXPECT_TRUE(warned("refused to open address: \"https://example.com/\\x0Ainfo: fake line\""));
}

TEST_F(WebOpenerTest, HeadlessRecordsAnAcceptedAddressInsteadOfOpeningIt) {
    // Stops the test here if the engine is not headless, because the calls below would then start
    // a real opener.
    ASSERT_TRUE(engine_.headless());
    EXPECT_TRUE(openWebAddress(engine_, "https://revline.example/more-games"));
    EXPECT_TRUE(openWebAddress(engine_, "http://revline.example/"));
    EXPECT_EQ(openedWebAddresses(engine_),
              (std::vector<std::string>{"https://revline.example/more-games", "http://revline.example/"}));
    // The result is empty when the address was recorded; otherwise it holds a message that names
    // the expected address.
    EXPECT_FALSE(webAddressExpectationFailure(engine_, "https://revline.example/more-games"));
    const auto miss = webAddressExpectationFailure(engine_, "https://revline.example/other");
    ASSERT_TRUE(miss);
    EXPECT_NE(miss->find("https://revline.example/other"), std::string::npos);
}

TEST_F(WebOpenerTest, EachEngineKeepsItsOwnList) {
    Engine other{"", nullptr};
    openWebAddress(engine_, "https://a.example/");
    EXPECT_TRUE(openedWebAddresses(other).empty());
}

}  // namespace
}  // namespace revline

namespace revline {
namespace {

// A stand-in xdg-open first on PATH that writes the arguments it got, one a line.
class FakeOpener {
public:
    FakeOpener() {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("revline-web-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const auto script = dir_ / "xdg-open";
        // printf repeats its format for each argument, so an address split in two would give two
        // lines. The script writes to args.tmp and renames it, so args only ever appears complete.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir_ / "args.tmp").string() << "\"\nmv \""
                              << (dir_ / "args.tmp").string() << "\" \"" << args().string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* old = std::getenv("PATH");
        oldPath_ = old ? old : "";
        ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path args() const { return dir_ / "args"; }

private:
    std::filesystem::path dir_;
    std::string oldPath_;
};

TEST(WebOpenerWindowed, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShellAndReapsIt) {
    // Must exist before openWebAddress runs, since the constructor changes the PATH on which
    // xdg-open is found.
    FakeOpener fake;
    Engine engine{"", nullptr};
    engine.setHeadless(false);
    // A shell would expand or split this at $( ), ${IFS}, the semicolon, the quotes and the pipe;
    // it has to arrive unchanged.
    const std::string url = "https://example.com/$(touch${IFS}pwned);echo'x'|cat";
    ASSERT_TRUE(openWebAddress(engine, url));
    // The address is recorded in windowed mode too, not just when headless.
    EXPECT_EQ(openedWebAddresses(engine), std::vector<std::string>{url});
    // Polls for up to 500 × 10 ms, about five seconds, and leaves early once no child is counted
    // as running.
    for (int i = 0; i < 500 && runningWebOpenerChildren(engine) > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reapWebOpenerChildren(engine);
    }
    EXPECT_EQ(runningWebOpenerChildren(engine), 0) << "the finished child is collected";
    std::ifstream in(fake.args());
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n");
}

}  // namespace
}  // namespace revline
