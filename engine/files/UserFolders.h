#pragma once
// Where the game keeps the player's files, by the XDG base directory rules: an XDG_*_HOME (and
// XDG_PICTURES_DIR) counts only when it is an absolute path; otherwise the folder is under the home
// folder, which is $HOME when that is absolute, else the one the password database gives. This is
// the one place that reads those variables.
#include <filesystem>
#include <string>

namespace revline {

enum class UserFolder {
    Config,  // settings.json, window.json, ads.json
    Data,  // progress.db, ghosts/, screenshots/ when there is no pictures folder
    State,  // the log
    Cache,  // generated sounds
    Pictures,  // screenshots
};

class UserFolders {
public:
    // Empty when no absolute home folder is known.
    static std::filesystem::path home();
    // $XDG_CONFIG_HOME, ~/.config and so on; empty when neither is known.
    static std::filesystem::path base(UserFolder kind);
    // The game's own folder of a kind: base/revline; for pictures the player's pictures folder
    // ($XDG_PICTURES_DIR, else user-dirs.dirs in the config folder)/Revline, or, without one,
    // data/revline/screenshots. Empty when no home is known. A user-dirs.dirs that cannot be read is
    // passed over, with `warning` saying why.
    static std::filesystem::path game(UserFolder kind, std::string* warning = nullptr);
};

}  // namespace revline
