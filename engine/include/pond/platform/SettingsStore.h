#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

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

    static SettingsStore& getInstance();
    SettingsStore(); // a store of its own, e.g. for a tool or a test; the game uses getInstance()
    ~SettingsStore();

    // Creates folders and file as needed; replaces what is in memory with what the file holds.
    // False when no file could be used: the store then keeps working in memory only.
    bool open(const std::string& path);
    // Makes a last attempt to write pending values, then forgets everything in memory.
    void close();
    bool isOpen() const;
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

    std::string path_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Entry> values_;                   // what the game sees
    std::map<std::string, std::optional<Entry>> unwritten_; // what the disk still lacks
    bool reportedFailure_ = false;
};

} // namespace pond
