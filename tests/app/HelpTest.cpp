// `revline --help` and the man page describe the same options, with the same argument names and
// the same meaning where they were once at odds.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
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

// Plain string work rather than <regex>: GCC 12 warns inside <regex> in sanitizer builds.
void eraseAll(std::string& s, const std::string& what, const std::string& with = "") {
    // The search goes on after the inserted text, so a replacement that contains `what` is not
    // replaced again without end. `what` must not be empty.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

bool isLowerOrDash(char c) { return (c >= 'a' && c <= 'z') || c == '-'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Turns one line of man page source into plain text. `.BI "\-\-log " FILE` loses its escapes, then
// the macro name, then the quotes, and ends as `--log FILE`. Quotes go before spaces are
// collapsed, because a quoted space often stands next to an unquoted one.
std::string plainRoff(std::string s) {
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) eraseAll(s, font);
    eraseAll(s, "\\-", "-");
    // A dot followed by capitals is a macro call. Only its name and one space are dropped, since
    // its arguments are the text shown.
    if (s.size() > 1 && s[0] == '.' && isUpper(s[1])) {
        std::size_t end = 1;
        while (end < s.size() && isUpper(s[end])) ++end;
        if (end < s.size() && s[end] == ' ') ++end;
        s.erase(0, end);
    }
    eraseAll(s, "\"");
    std::string collapsed;
    for (char c : s) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!space) collapsed += c;
        else if (collapsed.empty() || collapsed.back() != ' ') collapsed += ' ';
    }
    // A separately quoted comma leaves a space before it. Removing that gives the "-h, " start
    // that manPageOptions looks for.
    eraseAll(collapsed, " ,", ",");
    return collapsed;
}

// "--name rest" after the given prefix: the name, and what follows it.
bool splitOption(const std::string& line, std::size_t from, std::string& name, std::string& rest) {
    // `from` must not lie past the end of the line, or compare throws.
    if (line.compare(from, 2, "--") != 0) return false;
    std::size_t end = from + 2;
    while (end < line.size() && isLowerOrDash(line[end])) ++end;
    // A bare "--" has no name and is not an option.
    if (end == from + 2) return false;
    name = line.substr(from + 2, end - from - 2);
    rest = line.substr(end);
    return true;
}

// Reads only the OPTIONS section. The line after a .TP is taken as an option's heading if it
// starts with one, and other lines add to the words of the current option. A file that cannot be
// opened gives an empty map, which the comparison then reports as missing options.
Options manPageOptions() {
    std::ifstream in(REVLINE_SOURCE_DIR "/packaging/revline.6.in");
    Options options;
    bool inOptions = false;
    std::string current;
    std::string line, previous;
    // `previous` is set in the loop header so that it also advances on `continue`. Otherwise the
    // .TP before a heading would be lost.
    for (; std::getline(in, line); previous = line) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions || line == ".TP") continue;
        const std::string plain = plainRoff(line);
        std::string name, rest;
        const std::size_t from = plain.rfind("-h, ", 0) == 0 ? 4 : 0;
        if (previous == ".TP" && splitOption(plain, from, name, rest)) {
            current = "--" + name;
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            if (!rest.empty() && rest.back() == ' ') rest.pop_back();
            options[current].argument = rest;
        } else if (!current.empty()) {
            // The added space lets a phrase that runs over a line break in the man page still be
            // found.
            options[current].words += plain + " ";
        }
    }
    return options;
}

// Splits the printed help into the same form as manPageOptions, so the two maps can be compared
// entry by entry. Deeper indented lines continue the option above them.
Options helpOptions(const std::string& help) {
    Options options;
    std::istringstream lines(help);
    std::string line, current;
    while (std::getline(lines, line)) {
        std::string name, rest;
        const std::size_t from = line.rfind("  -h,", 0) == 0 ? 5 : 2;
        if (line.rfind("  ", 0) == 0 && splitOption(line, from, name, rest)) {
            current = "--" + name;
            std::string argument;
            // One space and then a capital or a bracket marks an argument. From " FILE   words",
            // `end` stops at 5, the argument is "FILE" and the words start after the remaining
            // spaces. With two spaces after the name there is no argument.
            if (rest.size() > 1 && rest[0] == ' ' && (isUpper(rest[1]) || rest[1] == '[')) {
                std::size_t end = 2;
                while (end < rest.size() && (isUpper(rest[end]) || rest[end] == ']')) ++end;
                argument = rest.substr(1, end - 1);
                rest.erase(0, end);
            }
            const std::size_t words = rest.find_first_not_of(" \t");
            options[current] = {argument, (words == std::string::npos ? "" : rest.substr(words)) + " "};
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
    // Guards against help text that no longer parses: with an empty map the loop below would check
    // nothing and pass.
    ASSERT_GT(fromHelp.size(), 10u) << help.out;
    for (const auto& [name, d] : fromHelp) {
        // Asserted rather than expected, because the `at` below throws for a missing name.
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
    // Both texts are lowered before the search, so the phrases above must be in lower case.
    for (const auto& [name, words] : same) {
        EXPECT_NE(lower(fromHelp.at(name).words).find(words), std::string::npos) << name << ": " << words;
        EXPECT_NE(lower(fromMan.at(name).words).find(words), std::string::npos) << name << ": " << words;
    }
}

// The extra argument is tried on either side of --version, so neither order may slip through. Both
// must end with the usage status 2.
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
