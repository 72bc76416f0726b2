#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"

namespace revline {

// Durable typed key-value store holding the player's progress.
// Reads are served from memory. A write outside a Transaction is its own SQLite commit; writes inside
// one reach the disk together when it commits.
// One store per thread: the class does no locking of its own.
class PrefsStore {
public:
    enum class Type { Int, Float, String };
    using WarningSink = std::function<void(const std::string&)>;
    using Watcher = std::function<void(const std::string& key)>;

    // A scoped batch of writes saved as one commit: after a kill or a power cut the file holds all of
    // them or none. Every read sees the batch's writes at once; a batch that ends without commit()
    // puts back every value it changed. Batches nest: an inner one that commits joins the one around
    // it and is saved with it; an inner one that does not puts back only its own changes.
    // The store must outlive the batch, and batches end in the reverse order of their start.
    //     PrefsStore::Transaction purchase(prefs());
    //     prefs().setInt("Coins", coins - price);
    //     prefs().setInt(carName + "isLocked", 0);
    //     purchase.commit();
    class Transaction {
    public:
        explicit Transaction(PrefsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Saves the batch (or hands it to the batch around it). A failed save is reported like any
        // failed write: one warning, and the values stay in play in memory.
        void commit();

    private:
        PrefsStore& store_;
        bool open_ = true;
    };

    // path: a file path, or ":memory:". Never throws for a bad/corrupt/unreadable file: reports one
    // warning through `warn` naming the file, moves a corrupt file aside (its bytes are copied to
    // e.g. progress.db.corrupt-<unix time>, never deleted) and continues with a fresh store in the
    // same file, so a lock on the file holds throughout. An empty file is a new store. If the file cannot be
    // created at all (read-only or missing directory that cannot be made), one warning and the store
    // keeps working in memory only. Without a sink, warnings go to stderr.
    static std::unique_ptr<PrefsStore> open(const std::string& path, WarningSink warn = {});
    // For a store another copy may be writing (its lock could not be taken, for `why`): its values
    // are read, nothing is ever written to it or made beside it, and one warning says so.
    static std::unique_ptr<PrefsStore> openReadOnly(const std::string& path, const std::string& why,
                                                    WarningSink warn = {});
    // Whether the file at `path` begins as a database does (a damaged store may still).
    static bool startsAsAStore(const std::string& path);
    // $XDG_DATA_HOME/revline/progress.db, falling back to $HOME/.local/share/revline/progress.db;
    // empty when no home folder is known.
    static std::string defaultPath();
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(const std::string& key, int whenAbsent = 0) const;
    float getFloat(const std::string& key, float whenAbsent = 0.0f) const;
    std::string getString(const std::string& key, const std::string& whenAbsent = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    bool hasKey(const std::string& key) const;
    // `fn` hears the key of every value that changes (written, deleted, cleared, or put back by a
    // batch that ends without commit), whoever changed it, for as long as the connection is kept.
    // It runs inside the write, so it must not throw.
    [[nodiscard]] Connection watch(Watcher fn);
    std::optional<Type> typeOf(const std::string& key) const;
    const std::string& path() const;
    // False once a write failed (disk full, read-only) and values live in memory only.
    // A ":memory:" store is durable in this sense: it never fails a write.
    bool durable() const;
    // Why progress is not saved (the warning's first part, naming the file); empty while durable.
    const std::string& notSavingReason() const;

private:
    struct Impl;
    // Only open() can build a store; the key keeps the constructor out of reach.
    struct Key {
        explicit Key() = default;
    };

public:
    PrefsStore(Key, std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
    Signal<const std::string&> changed_;
};

}  // namespace revline
