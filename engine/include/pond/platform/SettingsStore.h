#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace pond {

// The player's persisted key/value settings. Every write is one committed, durable transaction
// (SQLite, WAL, full synchronisation) before the call returns. A fault is never taken for damage:
// opening is retried, and only a file that SQLite's integrity check rejects on every try is
// moved aside and started afresh. A write that fails (disk full, store locked, folder gone) stays
// in memory, is reported once on stderr, and goes to disk with the next commit that works: each
// write, and retryPending() between frames, try again without waiting. A store whose file exists
// but cannot be read at all holds nothing the game could build on: contentUnknown() says so, and
// its writes are kept in memory only, so the saved progress is never overwritten.
//
// Each value keeps its kind. Reading it as another kind converts: bool <-> int as 0/1 (any
// non-zero int is true); bool -> string "true"/"false"; int -> string in decimal; string -> int
// or bool from "true"/"false" or a leading decimal number ("12 frogs" is 12); a string that is
// neither, or a number out of int range, gives the default as an int. As a bool, any other
// non-empty text is true except "no" and "off" (said once in a line: a flag written by hand).
//
// Without open() the store lives in memory only, so logic needs no file.
class SettingsStore {
public:
    using Entry = std::variant<bool, int, std::string>;

    // Holds the store's writes back while it lives and commits them as one transaction when it
    // ends, so changes that belong together reach the disk together or not at all. Batches nest;
    // the outermost one commits. Reads see the new values at once.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // How hard the store tries before it gives up on opening, or on saving at close, and the
    // clock it spaces retries with. Tests give one that never sleeps.
    struct RetryPolicy {
        int attempts = 5;                                  // at open and at close
        std::chrono::milliseconds pause{200};              // between two tries
        std::chrono::milliseconds lockWait{1000};          // for another program's lock, at open
        std::function<void(std::chrono::milliseconds)> sleep; // empty: the thread sleeps
        std::function<std::chrono::steady_clock::time_point()> now; // empty: the steady clock
    };

    static SettingsStore& getInstance();
    SettingsStore(); // a store of its own, e.g. for a tool or a test; the game uses getInstance()
    explicit SettingsStore(RetryPolicy policy);
    ~SettingsStore();

    void setRetryPolicy(RetryPolicy policy);
    // Called with true when saving starts to fail (after its one line on stderr), with false
    // when everything kept in memory reached the disk again.
    void setSavingListener(std::function<void(bool failing)> listener);

    // Creates folders and file as needed; replaces what is in memory with what the file holds.
    // False when no file could be used: the store then keeps working in memory only. A store that
    // can be read but not written still shows what it holds and keeps new writes in memory.
    bool open(const std::string& path);
    // Reads what the file holds and nothing else: no folder or file is made, moved or changed,
    // and writes stay in memory. False when the file cannot be read.
    bool openReadOnly(const std::string& path);
    // Retries writes still pending for a while, then forgets everything in memory. Returns the
    // keys whose latest value never reached the disk (also reported in one line on stderr).
    std::vector<std::string> close();
    // One more try at what is still unsaved, at most once a pause, never waiting for a lock.
    void retryPending();
    bool isOpen() const;     // backed by a file that takes writes
    bool isReadOnly() const; // backed by a file that is only read
    bool isSaving() const;   // nothing kept in memory only
    bool contentUnknown() const { return contentUnknown_; } // the file could not be read
    const std::string& getPath() const { return path_; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    std::map<std::string, Entry> entries() const; // everything, sorted by key

private:
    struct Database;
    struct FileId {
        unsigned long long device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    enum class Mode { Memory, Reader, File };

    void write(const std::string& key, std::optional<Entry> value); // no value: delete
    bool flushPending();
    bool connect(); // a working connection to the file at path_, made again when it went
    void openFresh(const std::string& problem);
    void keepInMemory(const std::string& problem);
    void reportFailure(const std::string& problem);
    void pause(std::chrono::milliseconds length) const;
    std::chrono::steady_clock::time_point now() const;

    std::string path_;
    Mode mode_ = Mode::Memory;
    std::unique_ptr<Database> db_;
    FileId fileId_;
    std::map<std::string, Entry> values_;                   // what the game sees
    std::map<std::string, std::optional<Entry>> unwritten_; // what the disk still lacks
    RetryPolicy policy_;
    std::function<void(bool)> savingListener_;
    std::chrono::steady_clock::time_point lastTry_{};
    mutable std::set<std::string> readFlagTexts_; // flags read from a text, said once each
    bool reportedFailure_ = false;
    bool contentUnknown_ = false;
    int batchDepth_ = 0;
};

} // namespace pond
