/*
 * Checks that the version has three numeric parts and that --version and --help both report the
 * same one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Version.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

TEST(Version, VersionOptionPrintsItAndHelpNamesIt) {
    std::istringstream parts(revlineVersion());
    unsigned major = 0, minor = 0, patch = 0;
    char dot1 = 0, dot2 = 0;
    parts >> major >> dot1 >> minor >> dot2 >> patch;
    // Reading patch reaches the end of the text only if nothing follows it, so "1.2.3" sets eof
    // while "1.2.3-x" does not. The dots are read as characters and compared here.
    EXPECT_TRUE(parts && parts.eof() && dot1 == '.' && dot2 == '.') << "not X.Y.Z: " << revlineVersion();
    hardening::ScratchDir dir;
    const auto version = hardening::runRevline({"--version"}, dir.path().string());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("revline ") + revlineVersion() + "\n");
    const auto help = hardening::runRevline({"--help"}, dir.path().string());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find(std::string("Revline ") + revlineVersion()), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--verbose"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace revline
