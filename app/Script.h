#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace revline {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// A script or command-line problem; the message starts with "file:line:".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One command a line; '#' starts a comment (outside quotes); arguments with spaces go in double
// quotes, with \" and \\ as escapes inside them.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file);

// The text of the script at `path`, or of standard input for "-". False with `error` saying why.
bool readScript(const std::string& path, std::string& text, std::string& error);

}  // namespace revline
