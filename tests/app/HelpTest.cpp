// `revline --help` and the man page describe the same options, with the same argument names and
// the same meaning where they were once at odds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/hardening/HardeningSupport.h"

namespace revline {
namespace {

// Option -> its argument as shown ("" for a flag), and the words describing it.
struct Described {
    std::string argument;
    std::string words;
};
using Options = std::map<std::string, Described>;

std::string plainRoff(std::string s) {
    s = std::regex_replace(s, std::regex(R"(\\f[BIRP])"), "");
    s = std::regex_replace(s, std::regex(R"(\\-)"), "-");
    s = std::regex_replace(s, std::regex(R"(^\.[A-Z]+ ?)"), "");
    s = std::regex_replace(s, std::regex(R"(")"), "");
    s = std::regex_replace(s, std::regex(R"(\s+)"), " ");
    return std::regex_replace(s, std::regex(R"( ,)"), ",");
}

Options manPageOptions() {
    std::ifstream in(REVLINE_SOURCE_DIR "/packaging/revline.6.in");
    Options options;
    bool inOptions = false;
    std::string current;
    const std::regex item(R"(^(?:--|-h, --)([a-z-]+) ?(.*?) ?$)");
    std::string line, previous;
    for (; std::getline(in, line); previous = line) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions || line == ".TP") continue;
        std::smatch m;
        const std::string plain = plainRoff(line);
        if (previous == ".TP" && std::regex_match(plain, m, item)) {
            current = "--" + m[1].str();
            options[current].argument = m[2].str();
        } else if (!current.empty()) {
            options[current].words += plain + " ";
        }
    }
    return options;
}

Options helpOptions(const std::string& help) {
    Options options;
    std::istringstream lines(help);
    std::string line, current;
    const std::regex item(R"(^  (?:-h,)?--([a-z-]+)( [A-Z\[][A-Z\]]*)?\s*(.*)$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, item)) {
            current = "--" + m[1].str();
            std::string argument = m[2].str();
            if (!argument.empty()) argument.erase(0, 1);
            options[current] = {argument, m[3].str() + " "};
        } else if (!current.empty() && line.rfind("    ", 0) == 0) {
            options[current].words += line + " ";
        }
    }
    return options;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(Help, HelpAndManPageAgree) {
    hardening::ScratchDir dir;
    const auto help = hardening::runRevline({"--help"}, dir.path().string());
    ASSERT_EQ(help.exitCode, 0) << help.out;
    const Options fromHelp = helpOptions(help.out);
    const Options fromMan = manPageOptions();
    ASSERT_GT(fromHelp.size(), 10u) << help.out;
    for (const auto& [name, d] : fromHelp) {
        ASSERT_TRUE(fromMan.count(name)) << name << " is missing from the man page";
        EXPECT_EQ(d.argument, fromMan.at(name).argument) << name;
    }
    for (const auto& [name, d] : fromMan) EXPECT_TRUE(fromHelp.count(name)) << name << " is missing from --help";
    // What the two once told differently.
    const std::pair<const char*, const char*> same[] = {
        {"--frame-dt", "unscaled time"},
        {"--frame-dt", "game time is that times the time scale"},
        {"--log", "append"},
        {"--check-content", "default: the content folder"},
    };
    for (const auto& [name, words] : same) {
        EXPECT_NE(lower(fromHelp.at(name).words).find(words), std::string::npos) << name << ": " << words;
        EXPECT_NE(lower(fromMan.at(name).words).find(words), std::string::npos) << name << ": " << words;
    }
}

TEST(Help, VersionTakesNoOtherArguments) {
    hardening::ScratchDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version", "extra"}, std::vector<std::string>{"--headless", "--version"}}) {
        const auto r = hardening::runRevline(args, dir.path().string());
        EXPECT_EQ(r.exitCode, 2) << args.back() << ": " << r.out;
        EXPECT_NE(r.out.find("--version takes no other arguments"), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace revline
