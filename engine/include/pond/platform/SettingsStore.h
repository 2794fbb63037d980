#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pond {

// The player's persisted key/value settings. Every write is one committed, durable transaction
// (SQLite, WAL, full synchronisation) before the call returns. A store that cannot be opened or
// is corrupt is moved aside and started afresh; a write that fails stays in memory, is reported
// once on stderr and goes to disk with the next write that succeeds.
//
// Each value keeps its kind. Reading it as another kind converts: bool <-> int as 0/1 (any
// non-zero int is true); bool -> string "true"/"false"; int -> string in decimal; string -> int
// or bool from "true"/"false" or a leading decimal number ("12 frogs" is 12); a string that is
// neither, or a number out of int range, gives the default.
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

    static SettingsStore& getInstance();
    SettingsStore(); // a store of its own, e.g. for a tool or a test; the game uses getInstance()
    ~SettingsStore();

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
    bool isOpen() const;     // backed by a file that takes writes
    bool isReadOnly() const; // backed by a file that is only read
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
    void write(const std::string& key, std::optional<Entry> value); // no value: delete
    bool flushPending();
    void openFresh(const std::string& problem);
    void keepReadOnly(const std::string& problem);

    std::string path_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Entry> values_;                   // what the game sees
    std::map<std::string, std::optional<Entry>> unwritten_; // what the disk still lacks
    bool reportedFailure_ = false;
    bool readOnly_ = false;
    int batchDepth_ = 0;
};

} // namespace pond
