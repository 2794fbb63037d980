#include "pond/platform/SettingsStore.h"

#include "pond/base/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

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
                                          std::map<std::string, Entry>& values, DbError& error,
                                          std::chrono::milliseconds lockWait = {});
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

std::unique_ptr<SettingsStore::Database>
SettingsStore::Database::open(const std::string& path, Access access,
                              std::map<std::string, Entry>& values, DbError& error,
                              std::chrono::milliseconds lockWait) {
    auto db = std::make_unique<Database>();
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(path.c_str(), &db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db->failure(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db->handle, static_cast<int>(lockWait.count()));
    // Read before changing anything, so a file that turns out unreadable is moved aside untouched.
    error = db->readAll(values);
    if (error.code == SQLITE_OK && access == Access::ReadWrite) error = db->prepare();
    if (error.code != SQLITE_OK) return nullptr;
    // From now on a lock held by another program fails a write at once; it is tried again later,
    // so no frame ever waits for it.
    sqlite3_busy_timeout(db->handle, 0);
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

namespace {

// The file a path names now, through links; nullopt when there is none.
std::optional<std::pair<unsigned long long, unsigned long long>> fileAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::pair<unsigned long long, unsigned long long>(info.st_dev, info.st_ino);
}

// A write-ahead log without its shared-memory index was left by a game that died: nothing writes
// to it now. Reading it in place would make the index beside the store (or fail, in a folder that
// cannot be written), so the store and its log are read from a private copy instead.
bool hasOrphanedLog(const std::string& path) {
    std::error_code error;
    return fs::exists(path + "-wal", error) && !fs::exists(path + "-shm", error);
}

class PrivateCopy {
public:
    explicit PrivateCopy(const std::string& path) {
        // The temporary folder named for this user may belong to another one.
        std::error_code ignored;
        for (const fs::path& temporary : {fs::temp_directory_path(ignored), fs::path("/tmp")}) {
            std::string pattern = (temporary / "pond-store-XXXXXX").string();
            if (!temporary.empty() && mkdtemp(pattern.data()) != nullptr) {
                folder_ = pattern;
                break;
            }
        }
        if (folder_.empty()) return;
        std::error_code error;
        fs::copy_file(path + "-wal", folder_ / "store.db-wal", error);
        if (!error) fs::copy_file(path, folder_ / "store.db", error);
        if (error) fs::remove_all(folder_, error);
        else file_ = (folder_ / "store.db").string();
    }
    ~PrivateCopy() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    const std::string& file() const { return file_; } // empty when no copy could be made

private:
    fs::path folder_;
    std::string file_;
};

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(RetryPolicy policy) : policy_(std::move(policy)) {}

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

void SettingsStore::setRetryPolicy(RetryPolicy policy) {
    policy_ = std::move(policy);
}

void SettingsStore::setSavingListener(std::function<void(bool failing)> listener) {
    savingListener_ = std::move(listener);
    if (savingListener_ && reportedFailure_) savingListener_(true);
}

void SettingsStore::pause(std::chrono::milliseconds length) const {
    if (policy_.sleep)
        policy_.sleep(length);
    else
        std::this_thread::sleep_for(length);
}

std::chrono::steady_clock::time_point SettingsStore::now() const {
    return policy_.now ? policy_.now() : std::chrono::steady_clock::now();
}

bool SettingsStore::open(const std::string& path) {
    close();
    path_ = path;
    mode_ = Mode::File;
    // A folder that cannot be made shows up below as a file that cannot be opened.
    std::error_code ignored;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        fs::create_directories(folder, ignored);
    // A failed read, a lock held for a moment, a damaged-looking header read while another
    // program wrote: each may pass, so only a verdict that holds on every try counts.
    DbError error;
    for (int attempt = 1; attempt <= std::max(1, policy_.attempts); ++attempt) {
        if (attempt > 1) pause(policy_.pause);
        std::map<std::string, Entry> read;
        db_ = Database::open(path, Database::Access::ReadWrite, read, error, policy_.lockWait);
        if (db_) {
            values_ = std::move(read);
            if (const auto id = fileAt(path)) fileId_ = {id->first, id->second};
            return true;
        }
    }
    if (error.unreadable())
        openFresh(error.what);
    else
        keepInMemory(error.what);
    return db_ != nullptr || !values_.empty() || !contentUnknown_;
}

// The file cannot be written now (full disk, read-only folder, locked, no permission): show what
// it holds where it can be read, keep the changes in memory and save them once it works again.
void SettingsStore::keepInMemory(const std::string& problem) {
    DbError error;
    std::unique_ptr<Database> reader;
    if (hasOrphanedLog(path_)) {
        const PrivateCopy copy(path_);
        if (!copy.file().empty())
            reader = Database::open(copy.file(), Database::Access::ReadWrite, values_, error);
    }
    if (!reader) reader = Database::open(path_, Database::Access::ReadOnly, values_, error);
    // Without its log the file shows an older state: better none than that.
    if (!reader && !hasOrphanedLog(path_))
        reader = Database::openImmutable(path_, values_, error);
    std::error_code missing;
    const bool absent = !fs::exists(path_, missing) && !missing;
    if (reader || absent) {
        logWarning("settings store " + path_ + " cannot be written (" + problem +
                   "); progress is kept in memory and saved as soon as it can be");
    } else {
        values_.clear();
        contentUnknown_ = true;
        logWarning("settings store " + path_ + " cannot be read (" + problem +
                   "); it is left as it is, and this session's progress is kept in memory only");
    }
    reportedFailure_ = true;
}

bool SettingsStore::openReadOnly(const std::string& path) {
    close();
    path_ = path;
    mode_ = Mode::Reader;
    std::error_code missing;
    if (!fs::exists(path, missing)) return false;
    // Without a write-ahead log the file holds everything, and reading it as immutable makes
    // nothing beside it; a log with its index means a game has it open, so read through both; a
    // log alone is read from a private copy, which leaves the folder as it is.
    DbError error;
    if (hasOrphanedLog(path)) {
        const PrivateCopy copy(path);
        if (!copy.file().empty())
            db_ = Database::open(copy.file(), Database::Access::ReadWrite, values_, error);
    } else if (fs::exists(path + "-wal", missing)) {
        db_ = Database::open(path, Database::Access::ReadOnly, values_, error);
    } else {
        db_ = Database::openImmutable(path, values_, error);
    }
    if (db_) return true;
    values_.clear();
    logWarning("settings store " + path + " cannot be read (" + error.what + ")");
    return false;
}

void SettingsStore::openFresh(const std::string& problem) {
    const std::string start = "settings store " + path_ + " is unreadable (" + problem + ")";
    std::string renameProblem;
    std::string aside;
    for (int attempt = 1; aside.empty() && attempt <= std::max(1, policy_.attempts); ++attempt) {
        if (attempt > 1) pause(policy_.pause);
        aside = moveAside(path_, renameProblem);
    }
    if (aside.empty()) {
        // Nothing of it can be used, and nothing may replace it: the session lives in memory.
        contentUnknown_ = true;
        reportedFailure_ = true;
        logWarning(start + " and cannot be moved aside (" + renameProblem +
                   "); it is left as it is, and this session's progress is kept in memory only");
        return;
    }
    logWarning(start + "; moved it to " + aside + " and started a fresh one");
    DbError error;
    db_ = Database::open(path_, Database::Access::ReadWrite, values_, error, policy_.lockWait);
    if (db_) {
        if (const auto id = fileAt(path_)) fileId_ = {id->first, id->second};
    } else {
        reportFailure(error.what);
    }
}

std::vector<std::string> SettingsStore::close() {
    // Another program may hold the file for a moment, or the disk may have room again.
    for (int attempt = 1; !flushPending() && !contentUnknown_ && attempt < policy_.attempts;
         ++attempt)
        pause(policy_.pause);
    std::vector<std::string> unsaved;
    if (mode_ == Mode::File) {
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
    mode_ = Mode::Memory;
    fileId_ = {};
    values_.clear();
    unwritten_.clear();
    reportedFailure_ = false;
    contentUnknown_ = false;
    readFlagTexts_.clear();
    batchDepth_ = 0;
    lastTry_ = {};
    return unsaved;
}

void SettingsStore::retryPending() {
    if (unwritten_.empty() || batchDepth_ > 0) return;
    if (now() - lastTry_ < policy_.pause) return;
    flushPending();
}

bool SettingsStore::isOpen() const {
    return mode_ == Mode::File && db_ != nullptr;
}

bool SettingsStore::isReadOnly() const {
    return mode_ == Mode::Reader && db_ != nullptr;
}

bool SettingsStore::isSaving() const {
    return mode_ != Mode::File || unwritten_.empty();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const std::optional<int> number = asInteger(found->second)) return *number != 0;
    // Other words ("yes", "on") mean true, as in a value of the engine; only "no" and "off" join
    // "0" and "false". The reading is said once, since someone wrote a flag by hand.
    const std::string& text = std::get<std::string>(found->second);
    if (text.empty()) return defaultValue;
    const bool flag = !equalsIgnoringCase(text, "no") && !equalsIgnoringCase(text, "off");
    if (readFlagTexts_.insert(key).second)
        logWarning("settings store: the flag " + key + " holds the text \"" + text +
                   "\"; read as " + (flag ? "true" : "false"));
    return flag;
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
    const bool unchanged =
        value ? found != values_.end() && found->second == *value : found == values_.end();
    if (unchanged && unwritten_.empty()) return; // already on disk: spare the sync
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    if (mode_ != Mode::File) return;
    unwritten_[key] = std::move(value);
    if (batchDepth_ == 0) flushPending();
}

bool SettingsStore::connect() {
    if (db_) {
        const auto id = fileAt(path_);
        if (id && FileId{id->first, id->second} == fileId_) return true;
        // The file or its folder went while the game ran: make it again, with everything.
        db_.reset();
        logWarning("settings store " + path_ + " is gone; making it again");
    }
    std::error_code ignored;
    if (const fs::path folder = fs::path(path_).parent_path(); !folder.empty())
        fs::create_directories(folder, ignored);
    std::map<std::string, Entry> onDisk;
    DbError error;
    db_ = Database::open(path_, Database::Access::ReadWrite, onDisk, error);
    if (!db_) return false;
    if (const auto id = fileAt(path_)) fileId_ = {id->first, id->second};
    // What the game sees holds everything the file held when it was read, and what changed
    // since: writing all of it makes a new file whole and leaves an old one as the game sees it.
    for (const auto& [key, entry] : values_)
        unwritten_.try_emplace(key, entry);
    return true;
}

bool SettingsStore::flushPending() {
    if (mode_ != Mode::File || unwritten_.empty()) return true;
    // A file whose content is unknown is never written over.
    if (contentUnknown_) return false;
    lastTry_ = now();
    if (!connect()) {
        reportFailure(sqlite3_errstr(SQLITE_CANTOPEN));
        return false;
    }
    DbError error = db_->writeAll(unwritten_);
    // A write or sync that failed once may pass at once; a lock held by another program is not
    // waited for here.
    if (error.code != SQLITE_OK && error.code != SQLITE_BUSY) error = db_->writeAll(unwritten_);
    if (error.code == SQLITE_OK) {
        unwritten_.clear();
        if (reportedFailure_) {
            reportedFailure_ = false;
            logWarning("settings saved to " + path_ + " again");
            if (savingListener_) savingListener_(false);
        }
        return true;
    }
    reportFailure(error.what);
    return false;
}

void SettingsStore::reportFailure(const std::string& problem) {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    logWarning("settings could not be written to " + path_ + " (" + problem +
               "); they are kept in memory and saved as soon as the store works again");
    if (savingListener_) savingListener_(true);
}

} // namespace pond
