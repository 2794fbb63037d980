/*
 * Keeps a game's settings in memory and mirrors changes into an SQLite file. Opening loads every
 * usable row into values_, and the getters answer from that map alone. A change goes into values_
 * first, then into unwritten_, and flushPending writes all waiting changes in one transaction, at
 * once or when the outermost Batch ends. If the file cannot be used, the store falls back to a
 * fresh file, to read-only access or to memory only, so getters and setters keep working. Failed
 * writes stay in unwritten_ for the next change or for close to retry.
 */
#include "pond/platform/SettingsStore.h"

#include "platform/DiskFaults.h"
#include "pond/base/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <thread>

namespace pond {

namespace {

using Entry = SettingsStore::Entry;
namespace fs = std::filesystem;

// The kind column of a row; the numbers are on disk, so they never change.
enum Kind : int { kBool = 0, kInteger = 1, kString = 2 };

// Only the text is folded, so the word must be given in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

// "true"/"false", else the decimal number the text starts with (after blanks), if it fits an int.
std::optional<int> numberInText(std::string_view text) {
    if (equalsIgnoringCase(text, "true")) return 1;
    if (equalsIgnoringCase(text, "false")) return 0;
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    // std::from_chars does not accept a plus sign, so one is stepped over. In "+-5" it is left in
    // place, which makes the parse fail rather than give -5.
    if (start + 1 < text.size() && text[start] == '+' && text[start + 1] != '-') ++start;
    int number = 0;
    const auto [end, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), number);
    // Text after the number is ignored, so " 42px" gives 42. "abc" has no digits and "99999999999"
    // does not fit an int, so both give nothing.
    if (error != std::errc{}) return std::nullopt;
    return number;
}

// Empty only for a string without a usable number; a bool or an int converts every time, which
// writeRow relies on.
std::optional<int> asInteger(const Entry& entry) {
    if (const bool* flag = std::get_if<bool>(&entry)) return *flag ? 1 : 0;
    if (const int* number = std::get_if<int>(&entry)) return *number;
    return numberInText(std::get<std::string>(entry));
}

// The words chosen for a bool are ones numberInText understands, so a flag read as text and stored
// again still reads as the same flag.
std::string asString(const Entry& entry) {
    if (const bool* flag = std::get_if<bool>(&entry)) return *flag ? "true" : "false";
    if (const int* number = std::get_if<int>(&entry)) return std::to_string(*number);
    return std::get<std::string>(entry);
}

// Why a database could not be used; the code is SQLite's primary result code.
struct DbError {
    int code = SQLITE_OK;
    std::string what;

    // Damage or a foreign file: such a store is moved aside. Anything else (locked, disk full, no
    // permission) may pass, so the file is left alone.
    bool unreadable() const {
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR ||
               code == SQLITE_FORMAT || code == SQLITE_MISMATCH;
    }
};

// Owns one prepared statement. A failed prepare leaves it null, so callers test it before use and
// take the reason from the connection.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Eight digits, a dash and six digits: 15 characters and the terminator, well within the
    // buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store, and the write-ahead log that belongs to it, to a free "<path>.corrupt-<time>"
// name; the shared-memory index is rebuilt by SQLite, so it goes. Returns the new name or "".
std::string moveAside(const std::string& path, std::string& problem) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    std::error_code error;
    // A rename can replace an existing file, so a free name is looked for first. A second store
    // moved aside within the same second gets "-2" at the end.
    for (int n = 2; fs::exists(aside, error) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    // The main file goes first: if it cannot be moved, nothing has changed and the log still lies
    // beside it.
    fs::rename(path, aside, error);
    if (error) {
        problem = error.message();
        return "";
    }
    // SQLite finds a log by the database's name plus the suffix, so it gets the same new name.
    // Left behind, it would lie beside the fresh database that takes the old path.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    }
    fs::remove(path + "-shm", error);
    return aside;
}

} // namespace

// One open SQLite connection with the statements every write needs.
struct SettingsStore::Database {
    sqlite3* handle = nullptr;
    // Both statements stay null until prepare has run, which happens only for read-write
    // connections; writeRow must not be called on any other.
    std::unique_ptr<Statement> upsert;
    std::unique_ptr<Statement> erase;

    ~Database() {
        // The statements are finalised before the connection they belong to is closed.
        upsert.reset();
        erase.reset();
        sqlite3_close_v2(handle);
    }

    // Keeps the low byte, which is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is
    // 10, SQLITE_IOERR. Call it before anything else uses the connection, as the message describes
    // the latest failure there.
    DbError failure(int code) const {
        return {code & 0xff, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code)};
    }

    int exec(const char* sql) const { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    enum class Access { ReadWrite, ReadOnly };
    // Null with `error` set when the file cannot be used.
    static std::unique_ptr<Database> open(const std::string& path, Access access,
                                          std::map<std::string, Entry>& values, DbError& error);
    // A read-only connection that needs no write-ahead index beside the file, for a folder that
    // cannot be written to; it sees only what was checkpointed into the file.
    static std::unique_ptr<Database>
    openImmutable(const std::string& path, std::map<std::string, Entry>& values, DbError& error);
    DbError readAll(std::map<std::string, Entry>& values) const;
    DbError prepare();
    DbError checkIntegrity() const;
    DbError load(std::map<std::string, Entry>& values) const;
    DbError writeRow(const std::string& key, const std::optional<Entry>& value) const;
    DbError writeAll(const std::map<std::string, std::optional<Entry>>& rows) const;
};

// Connects, checks and loads the file, then prepares it for writing if asked. When prepare is the
// step that fails, the values are already filled in, so callers clear them after a null result.
std::unique_ptr<SettingsStore::Database>
SettingsStore::Database::open(const std::string& path, Access access,
                              std::map<std::string, Entry>& values, DbError& error) {
    auto db = std::make_unique<Database>();
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(path.c_str(), &db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it supplies the message here, and
        // the Database destructor closes it.
        error = db->failure(rc);
        return nullptr;
    }
    // Waits up to a second for another program's lock before a call reports that the file is busy.
    sqlite3_busy_timeout(db->handle, 1000);
    // Read before changing anything, so a file that turns out unreadable is moved aside untouched.
    error = db->readAll(values);
    if (error.code == SQLITE_OK && access == Access::ReadWrite) error = db->prepare();
    if (error.code != SQLITE_OK) return nullptr;
    return db;
}

std::unique_ptr<SettingsStore::Database>
SettingsStore::Database::openImmutable(const std::string& path,
                                       std::map<std::string, Entry>& values, DbError& error) {
    auto db = std::make_unique<Database>();
    char* const uri = sqlite3_mprintf("file:%s?immutable=1", fs::absolute(path).c_str());
    const int rc =
        sqlite3_open_v2(uri, &db->handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    error = rc != SQLITE_OK ? db->failure(rc) : db->readAll(values);
    if (error.code != SQLITE_OK) return nullptr;
    return db;
}

// Loads into a separate map and hands it over only on success, so a file that fails half-way never
// leaves a partial set of values.
DbError SettingsStore::Database::readAll(std::map<std::string, Entry>& values) const {
    std::map<std::string, Entry> read;
    DbError error = checkIntegrity();
    if (error.code == SQLITE_OK) error = load(read);
    if (error.code == SQLITE_OK) values = std::move(read);
    return error;
}

DbError SettingsStore::Database::checkIntegrity() const {
    // quick_check reads every page, so a truncated or scribbled-over file shows here.
    const Statement check(handle, "PRAGMA quick_check");
    if (!check) return failure(sqlite3_errcode(handle));
    const int rc = sqlite3_step(check.get());
    // A sound file gives a row too, so no row means that the check could not run. The code then
    // tells a locked file, which is left alone, from a damaged one.
    if (rc != SQLITE_ROW) return failure(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return {};
    // Any other text is the first problem found, and it becomes the reason shown in the warning.
    return {SQLITE_CORRUPT, verdict != nullptr ? verdict : "integrity check failed"};
}

DbError SettingsStore::Database::prepare() {
    // WAL with full synchronisation: a commit is on the disk when it returns, and a crash
    // half-way through one leaves the previous state readable.
    const char* const setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS settings("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
    };
    // The order matters: the table must exist before the statements below can be prepared against
    // it.
    for (const char* sql : setup) {
        if (const int rc = exec(sql); rc != SQLITE_OK) return failure(rc);
    }
    upsert = std::make_unique<Statement>(
        handle, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)");
    erase = std::make_unique<Statement>(handle, "DELETE FROM settings WHERE key = ?1");
    if (!*upsert || !*erase) return failure(sqlite3_errcode(handle));
    return {};
}

DbError SettingsStore::Database::load(std::map<std::string, Entry>& values) const {
    // Our table, nothing at all (a new file), or another program's database.
    const Statement tables(handle, "SELECT count(*), sum(name = 'settings') FROM sqlite_master");
    if (!tables) return failure(sqlite3_errcode(handle));
    if (const int rc = sqlite3_step(tables.get()); rc != SQLITE_ROW) return failure(rc);
    // On an empty file sum() is NULL, which reads as 0, so both columns are 0 and the store starts
    // empty. Three tables with none called settings give 3 and 0, which marks a foreign database.
    if (sqlite3_column_int(tables.get(), 1) == 0) {
        if (sqlite3_column_int(tables.get(), 0) == 0) return {};
        return {SQLITE_NOTADB, "it is another program's database"};
    }
    const Statement rows(handle, "SELECT key, kind, value FROM settings");
    if (!rows) return failure(sqlite3_errcode(handle));
    int skipped = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* const row = rows.get();
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        // Read as 64 bits so that a number too large for an int can be noticed instead of cut
        // down: 3000000000 is above INT_MAX and is skipped.
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        switch (sqlite3_column_int(row, 1)) {
        case kBool:
            values[key] = number != 0;
            break;
        case kInteger:
            if (number < INT_MIN || number > INT_MAX)
                ++skipped;
            else
                values[key] = static_cast<int>(number);
            break;
        case kString: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            // The byte count is passed along, so text with zero bytes inside is kept whole.
            values[key] = std::string(text != nullptr ? text : "",
                                      static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            break;
        }
        // A kind this code does not know costs only that one value. The row itself stays in the
        // file, as loading deletes nothing.
        default:
            ++skipped;
        }
    }
    // The loop ends on any code but SQLITE_ROW, and only SQLITE_DONE means that all rows were
    // seen.
    if (rc != SQLITE_DONE) return failure(rc);
    if (skipped > 0)
        logWarning("settings store: skipped " + std::to_string(skipped) + " unreadable value(s)");
    return {};
}

DbError SettingsStore::Database::writeRow(const std::string& key,
                                          const std::optional<Entry>& value) const {
    // No value means that the key is to be deleted. Deleting a key that has no row succeeds as
    // well.
    sqlite3_stmt* const stmt = value ? upsert->get() : erase->get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(value->index())); // the variant's order is Kind
        if (const std::string* text = std::get_if<std::string>(&*value)) {
            sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        } else {
            // Only a bool or an int gets here, so asInteger has a result to dereference.
            sqlite3_bind_int(stmt, 3, *asInteger(*value));
        }
    }
    const int rc = sqlite3_step(stmt);
    // The error is taken before the reset, while the connection still describes this step. The
    // reset is needed even after a failure, because a statement must be reset before it can be
    // bound again.
    const DbError error = rc == SQLITE_DONE ? DbError{} : failure(rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return error;
}

// Writes all rows or none, so the caller can keep its whole list after a failure and simply try
// again.
DbError
SettingsStore::Database::writeAll(const std::map<std::string, std::optional<Entry>>& rows) const {
    DbError error;
    // IMMEDIATE takes the write lock at the start, so a file in use by another writer fails here,
    // before any row is touched.
    if (const int rc = exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return failure(rc);
    for (const auto& [key, value] : rows) {
        error = writeRow(key, value);
        if (error.code != SQLITE_OK) break;
    }
    if (error.code == SQLITE_OK) {
        if (const int rc = exec("COMMIT"); rc != SQLITE_OK) error = failure(rc);
    }
    // A failed statement or commit may leave the transaction open; the next write needs its own.
    if (sqlite3_get_autocommit(handle) == 0) exec("ROLLBACK");
    return error;
}

// The variant's index is stored on disk as the kind, so reordering or adding alternatives must
// break the build rather than change what existing files mean.
static_assert(std::variant_size_v<SettingsStore::Entry> == 3);
static_assert(
    std::is_same_v<std::variant_alternative_t<kBool, SettingsStore::Entry>, bool> &&
    std::is_same_v<std::variant_alternative_t<kInteger, SettingsStore::Entry>, int> &&
    std::is_same_v<std::variant_alternative_t<kString, SettingsStore::Entry>, std::string>);

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore() = default;

// While a Batch lives, changes gather in unwritten_. It keeps a reference, so the store has to
// outlive it.
SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    // Batches may nest: with two open, the inner one takes the depth from 2 to 1 and writes
    // nothing, and the outer one reaches 0 and writes everything in one transaction.
    if (--store_.batchDepth_ == 0) store_.flushPending();
}

SettingsStore::~SettingsStore() {
    // A last chance to write what is waiting; keys that still fail are named in the log.
    close();
}

// True when the file's contents are available, even if only for reading. After false the setters
// and getters still work, but only in memory.
bool SettingsStore::open(const std::string& path) {
    // Writes out and forgets the previous store first, so none of its values leak into the new
    // one.
    close();
    path_ = path;
    // A folder that cannot be made shows up below as a file that cannot be opened.
    std::error_code ignored;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        fs::create_directories(folder, ignored);
    DbError error;
    db_ = Database::open(path, Database::Access::ReadWrite, values_, error);
    if (db_) return true;
    // The failed attempt may already have loaded rows, as when the file could be read but not
    // prepared for writing.
    values_.clear();
    // Only a file that is damaged or foreign is replaced. A busy or write-protected one may hold
    // good progress, so it stays where it is.
    if (error.unreadable())
        openFresh(error.what);
    else
        keepReadOnly(error.what);
    return isOpen() || isReadOnly();
}

// The file may still be readable where it cannot be written: show what it holds.
void SettingsStore::keepReadOnly(const std::string& problem) {
    DbError error;
    // The ordinary read-only way comes first because it also sees commits still in the write-ahead
    // log; the immutable way would miss them.
    db_ = Database::open(path_, Database::Access::ReadOnly, values_, error);
    if (!db_) db_ = Database::openImmutable(path_, values_, error);
    if (!db_) {
        values_.clear();
        logWarning("settings store " + path_ + " cannot be opened (" + problem +
                   "); settings are kept in memory only");
        return;
    }
    // With this set isOpen is false, so write changes values_ and queues nothing for the disk.
    readOnly_ = true;
    logWarning("settings store " + path_ + " can only be read (" + problem +
               "); saved progress is shown, and changes are kept in memory only");
}

bool SettingsStore::openReadOnly(const std::string& path) {
    close();
    path_ = path;
    std::error_code missing;
    // Unlike open, this creates neither the folder nor the file. A path that cannot be examined
    // counts as missing.
    if (!fs::exists(path, missing)) return false;
    // Without a write-ahead log the file holds everything, and reading it as immutable makes
    // none; a log means a game has it open (or died with it open), so read through the log.
    DbError error;
    if (fs::exists(path + "-wal", missing))
        db_ = Database::open(path, Database::Access::ReadOnly, values_, error);
    else
        db_ = Database::openImmutable(path, values_, error);
    if (db_) {
        readOnly_ = true;
        return true;
    }
    values_.clear();
    logWarning("settings store " + path + " cannot be read (" + error.what + ")");
    return false;
}

void SettingsStore::openFresh(const std::string& problem) {
    const std::string start = "settings store " + path_ + " is unreadable (" + problem + ")";
    std::string renameProblem;
    const std::string aside = moveAside(path_, renameProblem);
    // Without the move, opening again would only meet the same unreadable file, so the store stays
    // in memory.
    if (aside.empty()) {
        logWarning(start + " and cannot be moved aside (" + renameProblem +
                   "); settings are kept in memory only");
        return;
    }
    DbError error;
    // Nothing lies at the path any more, so this creates a new database there.
    db_ = Database::open(path_, Database::Access::ReadWrite, values_, error);
    if (db_) {
        logWarning(start + "; moved it to " + aside + " and started a fresh one");
    } else {
        values_.clear();
        logWarning(start + "; moved it to " + aside + ", but a fresh one cannot be made (" +
                   error.what + "); settings are kept in memory only");
    }
}

// Returns the keys whose latest change, a deletion included, did not reach the disk. It is empty
// when all was saved or when the store was not open for writing.
std::vector<std::string> SettingsStore::close() {
    // Another program may hold the file for a moment, or the disk may have room again.
    constexpr int kAttempts = 5;
    constexpr auto kPause = std::chrono::milliseconds(200);
    // Stops at the first success. Otherwise it makes five attempts with four pauses, 800 ms in
    // all, and each attempt may also wait for a lock.
    for (int attempt = 1; isOpen() && !flushPending() && attempt < kAttempts; ++attempt)
        std::this_thread::sleep_for(kPause);
    std::vector<std::string> unsaved;
    if (isOpen()) {
        for (const auto& [key, value] : unwritten_)
            unsaved.push_back(key);
    }
    if (!unsaved.empty()) {
        std::string keys;
        for (const std::string& key : unsaved)
            keys += (keys.empty() ? "" : ", ") + key;
        logWarning("settings not saved to " + path_ + ": " + keys);
    }
    db_.reset();
    path_.clear();
    values_.clear();
    unwritten_.clear();
    reportedFailure_ = false;
    readOnly_ = false;
    batchDepth_ = 0;
    return unsaved;
}

// Means open for writing; a store that can only be read answers false here and true in isReadOnly.
bool SettingsStore::isOpen() const {
    return db_ != nullptr && !readOnly_;
}

bool SettingsStore::isReadOnly() const {
    return db_ != nullptr && readOnly_;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::optional<int> number = asInteger(found->second);
    // A stored value with no usable number counts as absent: "0" gives false, "7" gives true and
    // "abc" gives the default.
    return number ? *number != 0 : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // The default covers a missing key and also a string that does not start with a number.
    return asInteger(found->second).value_or(defaultValue);
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : asString(found->second);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    write(key, Entry(value));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Entry(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, Entry(value));
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    // The empty value travels through unwritten_ as a deletion, so it is retried like any other
    // change.
    write(key, std::nullopt);
}

std::map<std::string, SettingsStore::Entry> SettingsStore::entries() const {
    // A copy, which includes changes not yet on the disk.
    return values_;
}

void SettingsStore::write(const std::string& key, std::optional<Entry> value) {
    const auto found = values_.find(key);
    // Variants are equal only if their types match too, so replacing the integer 1 with true
    // counts as a change and is written.
    const bool unchanged =
        value ? found != values_.end() && found->second == *value : found == values_.end();
    // With older changes still waiting, even a repeated value goes on, as that gives the failed
    // write another try.
    if (unchanged && unwritten_.empty()) return; // already on disk: spare the sync
    // Memory is updated before the disk is tried, so getters see the new value even if writing
    // fails.
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    if (!isOpen()) return;
    // Only the latest change per key is kept: setting a key to 1 and then to 2 within a Batch
    // writes one row, holding 2.
    unwritten_[key] = std::move(value);
    if (batchDepth_ == 0) flushPending();
}

// True means that nothing is left to write, which includes a store not open for writing; close
// uses false as its sign to retry.
bool SettingsStore::flushPending() {
    if (!isOpen() || unwritten_.empty()) return true;
    const DbError error = db_->writeAll(unwritten_);
    if (error.code == SQLITE_OK) {
        // Cleared only after the commit. On failure the transaction wrote nothing, so every change
        // has to stay.
        unwritten_.clear();
        reportedFailure_ = false;
        return true;
    }
    // One warning per run of failures; the next success arms it again.
    if (!reportedFailure_) {
        logWarning("settings could not be written to " + path_ + " (" + error.what +
                   "); they are kept in memory and written with the next change");
        reportedFailure_ = true;
    }
    return false;
}

} // namespace pond
