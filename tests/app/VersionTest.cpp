#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/Version.h"
#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

TEST(Version, VersionOptionPrintsItAndHelpNamesIt) {
    EXPECT_TRUE(std::regex_match(revlineVersion(), std::regex(R"(\d+\.\d+\.\d+)"))) << revlineVersion();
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
