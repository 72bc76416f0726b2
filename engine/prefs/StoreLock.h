#pragma once
#include <string>

namespace revline {

// Keeps a second copy of the game off a progress store: an exclusive lock on a file beside the store
// ("<store>.lock"), held for as long as the object lives and dropped by the kernel when the process
// dies, however it dies. ":memory:" stores are never locked.
class StoreLock {
public:
    enum class State {
        Held,  // this process has the store to itself
        Busy,  // another process holds it
        Unlocked,  // no lock file could be made (":memory:", a read-only folder, no locks on this file
        // system): such a store opens read-only or in memory anyway, so play goes on
    };

    StoreLock() = default;
    // Creates the store's folder when it is missing, as opening the store would.
    static StoreLock acquire(const std::string& storePath);
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // The lock file's path, or empty.
    const std::string& lockPath() const { return lockPath_; }

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string lockPath_;
};

}  // namespace revline
