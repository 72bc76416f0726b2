#pragma once
#include <string>

#include "engine/files/FileAccess.h"

namespace revline {

// Keeps a second copy of the game off a progress store: an exclusive lock on the store file itself,
// so every name that reaches it (a symlink, a hard link, a linked folder) meets the same lock. Held
// for as long as the object lives and dropped by the kernel when the process dies, however it dies.
// A store that is not there yet is made empty first, so there is a file to lock (the store takes an
// empty file as a new store). ":memory:" stores are never locked.
class StoreLock {
public:
    enum class State {
        Held,  // this process has the store to itself
        Busy,  // another process holds it
        Unlocked,  // ":memory:", or the file could not be opened, made or locked (`problem()` says
        // why): the store must then only be read, never written
    };

    StoreLock() = default;
    // Creates the store's folder when it is missing, as opening the store would.
    static StoreLock acquire(const std::string& storePath);

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

private:
    files::FileHandle handle_;
    State state_ = State::Unlocked;
    std::string problem_;
};

}  // namespace revline
