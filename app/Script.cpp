/*
 * Turns script text into a list of commands, each with its name, arguments and line number.
 * parseScript splits the text into lines and tokenize splits a line into words, while readScript
 * fetches the text from a file or standard input. Syntax problems are thrown as ScriptError, but a
 * script that cannot be read is reported through the return value.
 */
#include "app/Script.h"

#include <iostream>
#include <sstream>

#include "engine/files/FileAccess.h"

namespace revline {

static std::vector<std::string> tokenize(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word begins, so a#b stays one word while a #b drops the rest of the
        // line.
        if (c == '#') break;
        std::string tok;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                // A backslash before any other character is kept, so "a\b" holds three characters.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    tok += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    tok += d;
                }
            }
            if (!closed) throw ScriptError(where + ": unterminated quoted text");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
        }
        // Quoted text is pushed even when empty, which is how a script passes an empty argument.
        out.push_back(tok);
    }
    return out;
}

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> out;
    std::stringstream ss(text);
    std::string line;
    int n = 0;
    while (std::getline(ss, line)) {
        ++n;
        const std::string where = file + ":" + std::to_string(n);
        if (line.find('\0') != std::string::npos) throw ScriptError(where + ": NUL byte in script");
        auto toks = tokenize(line, where);
        // Blank and comment lines yield no command but were counted in n, so reported line numbers
        // match the file.
        if (toks.empty()) continue;
        ScriptCommand c;
        c.line = n;
        c.name = toks[0];
        c.args.assign(toks.begin() + 1, toks.end());
        out.push_back(std::move(c));
    }
    return out;
}

bool readScript(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::stringstream in;
        in << std::cin.rdbuf();
        text = in.str();
        return true;
    }
    files::FileBytes read = files::readFile(path, files::kScriptLimit);
    if (!read.ok()) {
        error = read.status == files::ReadStatus::Missing ? "not found" : read.problem;
        return false;
    }
    text = std::move(read.bytes);
    return true;
}

}  // namespace revline
