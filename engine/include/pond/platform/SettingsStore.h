#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace pond {

// The player's persisted key/value settings. Every write is one committed, durable transaction
// (SQLite, WAL, full synchronisation) before the call returns. A store that cannot be opened or
// is corrupt is moved aside and started afresh; a write that fails stays in memory, is reported
// once on stderr and goes to disk with the next write that succeeds.
class SettingsStore {
public:
    using Entry = std::variant<bool, int, std::string>;

    static SettingsStore& getInstance();
    ~SettingsStore();

    bool open(const std::string& path);   // creates folders and file as needed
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

    std::map<std::string, Entry> entries() const;   // everything, sorted by key

private:
    struct Database;
    void write(const std::string& key, const Entry& value);
    bool flushPending();

    std::string path_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Entry> values_;       // what the game sees
    std::map<std::string, Entry> unwritten_;    // what the disk still lacks
    bool reportedFailure_ = false;
};

} // namespace pond
