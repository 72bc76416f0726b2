#pragma once
// Where the ghost of each map's best lap is kept between runs: ghosts/<scene>.ghost beside the
// progress store file, which is the XDG data directory unless --prefs names another file. A store
// kept in memory only keeps its ghosts in memory too, so a test run never touches a player's files.
#include <string>

#include "game/driving/GhostRecording.h"

namespace revline {

class Engine;

class GhostFiles {
public:
    // Damaged: `problem` says what is wrong inside; Unreadable: `problem` says what is at the path.
    enum class Read { Loaded, Missing, Damaged, Unreadable };

    explicit GhostFiles(Engine& engine);

    // The file of a map's ghost; empty while ghosts live in memory. Scene names other than plain
    // letters, digits, '-' and '_' get no file at all.
    std::string pathFor(const std::string& scene) const;
    // Written beside the old file, flushed to the disk and renamed over it, so a crash at any
    // moment leaves the old ghost or the new one, never half of one. False with `problem` set.
    bool save(const GhostRecording& ghost, std::string& problem);
    Read load(const std::string& scene, GhostRecording& out, std::string& problem) const;

    static bool usableName(const std::string& scene);
    // Ghosts kept in memory last as long as the engine: a restart starts without them.
    bool inMemory() const { return directory_.empty(); }

private:
    Engine& engine_;
    std::string directory_;  // empty: in memory
};

}  // namespace revline
