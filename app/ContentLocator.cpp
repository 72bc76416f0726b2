/*
 * Decides which folder a run loads its content from. `contentSearchForThisProgram` gathers the
 * candidates from the process and the build, and `locateContent` picks among them from its
 * argument and the file system alone, so a search can also be filled in by hand. The two remaining
 * functions differ in what they do when nothing is found: one reports it, the other falls back to
 * a name.
 */
#include "app/ContentLocator.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#ifndef REVLINE_BUILD_DIR
#define REVLINE_BUILD_DIR ""
#endif
#ifndef REVLINE_SOURCE_CONTENT
#define REVLINE_SOURCE_CONTENT ""
#endif

namespace revline {
namespace fs = std::filesystem;

namespace {

// With the error code, a folder that is missing or cannot be reached gives false instead of an
// exception.
bool hasCatalogue(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(dir / "scenes.json", ec);
}

// Compares the folders themselves, not their spelling, so a path through a symbolic link still
// matches.
bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

ContentLocation locateContent(const ContentSearch& search) {
    // An explicit option wins without a check that it exists.
    if (!search.option.empty()) return {search.option, ""};
    if (!search.environment.empty()) {
        std::error_code ec;
        if (fs::is_directory(search.environment, ec)) return {search.environment, ""};
        // A wrong variable ends the search, so a mistyped folder is not silently replaced by other
        // content.
        return {"", "REVLINE_CONTENT names " + search.environment + ", which is not a folder"};
    }
    const fs::path programDir = search.executable.parent_path();
    // For PREFIX/bin/revline this is PREFIX/share/revline.
    const fs::path installed = programDir.parent_path() / "share" / "revline";
    if (hasCatalogue(installed)) return {installed.string(), ""};
    // The source tree counts only for a program still in its build folder; a copy moved elsewhere
    // does not reach back to it.
    if (sameFolder(programDir, search.buildDir) && hasCatalogue(search.sourceContent))
        return {search.sourceContent.string(), ""};
    return {"", "no content found (looked for " + (installed / "scenes.json").string() +
                    "); name the content folder with --content DIR or REVLINE_CONTENT"};
}

ContentSearch contentSearchForThisProgram(const std::string& option) {
    ContentSearch search;
    search.option = option;
    if (const char* env = std::getenv("REVLINE_CONTENT")) search.environment = env;
    std::error_code ec;
    search.executable = fs::read_symlink("/proc/self/exe", ec);
    search.buildDir = REVLINE_BUILD_DIR;
    search.sourceContent = REVLINE_SOURCE_CONTENT;
    return search;
}

bool resolveContentDir(AppOptions& options) {
    const ContentLocation found = locateContent(contentSearchForThisProgram(options.contentDir));
    if (found.dir.empty()) {
        std::cerr << "revline: " << found.error << "\n";
        return false;
    }
    options.contentDir = found.dir;
    return true;
}

std::string defaultContentDir() {
    const ContentLocation found = locateContent(contentSearchForThisProgram(""));
    return found.dir.empty() ? "content" : found.dir;
}

}  // namespace revline
