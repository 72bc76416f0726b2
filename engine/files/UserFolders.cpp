/*
 * Finds the folders where the player's files belong, from the XDG variables first and otherwise
 * from places under the home folder. game() takes the answer of base() or, for pictures,
 * picturesFolder(), and appends the game's own name. An empty path means no answer, and it is
 * tested for before a name is appended, because an empty path plus a name would be relative to the
 * current folder. Nothing is created here.
 */
#include "engine/files/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/files/FileAccess.h"

namespace revline {
namespace {

namespace fs = std::filesystem;

// A variable's value when it is an absolute path; relative ones are ignored, as the XDG rules say.
fs::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value is turned down too, as its first character is the terminating zero.
    if (!value || value[0] != '/') return {};
    return fs::path(value);
}

fs::path passwordDatabaseHome() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r() also returns 0 when the user has no entry, so `found` is tested as well. pw_dir
    // points into buf, and the returned path holds its own copy.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir) return {};
    if (found->pw_dir[0] != '/') return {};
    return fs::path(found->pw_dir);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: "$HOME/..." or an absolute path.
fs::path picturesFromUserDirs(const fs::path& home, std::string* warning) {
    // Asks for Config, not Pictures, so this call back into base() cannot loop.
    const fs::path config = UserFolders::base(UserFolder::Config);
    if (config.empty()) return {};
    const fs::path file = config / "user-dirs.dirs";
    const files::FileBytes read = files::readFile(file, files::kSettingsLimit);
    if (read.status == files::ReadStatus::Refused && warning)
        *warning = file.string() + " " + read.problem + "; screenshots go to the game's own folder";
    if (!read.ok()) return {};
    fs::path dir;
    std::istringstream lines(read.bytes);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The key must open the line, so commented lines are passed over. If several lines match,
        // the last one counts, even when its value is unusable.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (!value.empty() && value.back() == '"') value.pop_back();
        // substr(5) drops $HOME but keeps the slash: with home /home/player, $HOME/Pictures
        // becomes /home/player/Pictures.
        if (value.rfind("$HOME/", 0) == 0) value = home.string() + value.substr(5);
        dir = value.size() > 0 && value[0] == '/' ? fs::path(value) : fs::path();
    }
    std::error_code ec;
    // Pointing the entry at the home folder itself is how xdg-user-dirs marks a folder as
    // disabled.
    if (!dir.empty() && (!fs::is_directory(dir, ec) || fs::equivalent(dir, home, ec))) dir.clear();
    return dir;
}

// The player's pictures folder, or empty.
fs::path picturesFolder(std::string* warning) {
    // Taken without checking that the folder exists, unlike a path from user-dirs.dirs.
    if (fs::path set = absoluteVariable("XDG_PICTURES_DIR"); !set.empty()) return set;
    const fs::path home = UserFolders::home();
    return home.empty() ? home : picturesFromUserDirs(home, warning);
}

struct BaseRule {
    UserFolder kind;
    const char* variable;
    const char* underHome;
};
constexpr BaseRule kBaseRules[] = {{UserFolder::Config, "XDG_CONFIG_HOME", ".config"},
                                   {UserFolder::Data, "XDG_DATA_HOME", ".local/share"},
                                   {UserFolder::State, "XDG_STATE_HOME", ".local/state"},
                                   {UserFolder::Cache, "XDG_CACHE_HOME", ".cache"}};

}  // namespace

fs::path UserFolders::home() {
    if (fs::path home = absoluteVariable("HOME"); !home.empty()) return home;
    return passwordDatabaseHome();
}

fs::path UserFolders::base(UserFolder kind) {
    if (kind == UserFolder::Pictures) return picturesFolder(nullptr);
    for (const BaseRule& rule : kBaseRules) {
        if (rule.kind != kind) continue;
        if (fs::path set = absoluteVariable(rule.variable); !set.empty()) return set;
        const fs::path h = home();
        return h.empty() ? h : h / rule.underHome;
    }
    return {};
}

fs::path UserFolders::game(UserFolder kind, std::string* warning) {
    if (kind != UserFolder::Pictures) {
        const fs::path b = base(kind);
        return b.empty() ? b : b / "revline";
    }
    if (const fs::path pictures = picturesFolder(warning); !pictures.empty()) return pictures / "Revline";
    const fs::path data = base(UserFolder::Data);
    return data.empty() ? data : data / "revline" / "screenshots";
}

}  // namespace revline
