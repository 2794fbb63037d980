#include "pond/platform/SettingsStore.h"

#include "platform/DiskFaults.h"
#include "pond/base/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <ctime>
#include <filesystem>

namespace pond {

namespace {

using Entry = SettingsStore::Entry;
namespace fs = std::filesystem;

// The kind column of a row; the numbers are on disk, so they never change.
enum Kind : int { kBool = 0, kInteger = 1, kString = 2 };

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
    if (start + 1 < text.size() && text[start] == '+' && text[start + 1] != '-') ++start;
    int number = 0;
    const auto [end, error] =
        std::from_chars(text.data() + start, text.data() + text.size(), number);
    if (error != std::errc{}) return std::nullopt;
    return number;
}

std::optional<int> asInteger(const Entry& entry) {
    if (const bool* flag = std::get_if<bool>(&entry)) return *flag ? 1 : 0;
    if (const int* number = std::get_if<int>(&entry)) return *number;
    return numberInText(std::get<std::string>(entry));
}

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
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store, and the write-ahead log that belongs to it, to a free "<path>.corrupt-<time>"
// name; the shared-memory index is rebuilt by SQLite, so it goes. Returns the new name or "".
std::string moveAside(const std::string& path, std::string& problem) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    std::error_code error;
    for (int n = 2; fs::exists(aside, error) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, error);
    if (error) {
        problem = error.message();
        return "";
    }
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
    std::unique_ptr<Statement> upsert;
    std::unique_ptr<Statement> erase;

    ~Database() {
        upsert.reset();
        erase.reset();
        sqlite3_close_v2(handle);
    }

    DbError failure(int code) const {
        return {code & 0xff, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code)};
    }

    int exec(const char* sql) const { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    // Null with `error` set when the file cannot be used.
    static std::unique_ptr<Database> open(const std::string& path,
                                          std::map<std::string, Entry>& values, DbError& error);
    DbError prepare();
    DbError checkIntegrity() const;
    DbError load(std::map<std::string, Entry>& values) const;
    DbError writeRow(const std::string& key, const std::optional<Entry>& value) const;
    DbError writeAll(const std::map<std::string, std::optional<Entry>>& rows) const;
};

std::unique_ptr<SettingsStore::Database>
SettingsStore::Database::open(const std::string& path, std::map<std::string, Entry>& values,
                              DbError& error) {
    auto db = std::make_unique<Database>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &db->handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db->failure(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db->handle, 1000);
    // Read before changing anything, so a file that turns out unreadable is moved aside untouched.
    error = db->checkIntegrity();
    if (error.code == SQLITE_OK) error = db->load(values);
    if (error.code == SQLITE_OK) error = db->prepare();
    if (error.code != SQLITE_OK) return nullptr;
    return db;
}

DbError SettingsStore::Database::checkIntegrity() const {
    // quick_check reads every page, so a truncated or scribbled-over file shows here.
    const Statement check(handle, "PRAGMA quick_check");
    if (!check) return failure(sqlite3_errcode(handle));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failure(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return {};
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
    const Statement table(handle,
                          "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
    if (!table) return failure(sqlite3_errcode(handle));
    if (const int rc = sqlite3_step(table.get()); rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? DbError{} : failure(rc);
    const Statement rows(handle, "SELECT key, kind, value FROM settings");
    if (!rows) return failure(sqlite3_errcode(handle));
    int skipped = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* const row = rows.get();
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(row, 0)));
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
            values[key] = std::string(text != nullptr ? text : "",
                                      static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            break;
        }
        default:
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return failure(rc);
    if (skipped > 0)
        logWarning("settings store: skipped " + std::to_string(skipped) + " unreadable value(s)");
    return {};
}

DbError SettingsStore::Database::writeRow(const std::string& key,
                                          const std::optional<Entry>& value) const {
    sqlite3_stmt* const stmt = value ? upsert->get() : erase->get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(value->index())); // the variant's order is Kind
        if (const std::string* text = std::get_if<std::string>(&*value)) {
            sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(stmt, 3, *asInteger(*value));
        }
    }
    const int rc = sqlite3_step(stmt);
    const DbError error = rc == SQLITE_DONE ? DbError{} : failure(rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return error;
}

DbError
SettingsStore::Database::writeAll(const std::map<std::string, std::optional<Entry>>& rows) const {
    DbError error;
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

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path) {
    close();
    path_ = path;
    // A folder that cannot be made shows up below as a file that cannot be opened.
    std::error_code ignored;
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        fs::create_directories(folder, ignored);
    DbError error;
    db_ = Database::open(path, values_, error);
    if (db_) return true;
    values_.clear();
    if (error.unreadable()) {
        openFresh(error.what);
    } else {
        logWarning("settings store " + path + " cannot be opened (" + error.what +
                   "); settings are kept in memory only");
    }
    return isOpen();
}

void SettingsStore::openFresh(const std::string& problem) {
    const std::string start = "settings store " + path_ + " is unreadable (" + problem + ")";
    std::string renameProblem;
    const std::string aside = moveAside(path_, renameProblem);
    if (aside.empty()) {
        logWarning(start + " and cannot be moved aside (" + renameProblem +
                   "); settings are kept in memory only");
        return;
    }
    DbError error;
    db_ = Database::open(path_, values_, error);
    if (db_) {
        logWarning(start + "; moved it to " + aside + " and started a fresh one");
    } else {
        values_.clear();
        logWarning(start + "; moved it to " + aside + ", but a fresh one cannot be made (" +
                   error.what + "); settings are kept in memory only");
    }
}

void SettingsStore::close() {
    if (db_) flushPending();
    db_.reset();
    path_.clear();
    values_.clear();
    unwritten_.clear();
    reportedFailure_ = false;
}

bool SettingsStore::isOpen() const {
    return db_ != nullptr;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::optional<int> number = asInteger(found->second);
    return number ? *number != 0 : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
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
    write(key, std::nullopt);
}

std::map<std::string, SettingsStore::Entry> SettingsStore::entries() const {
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
    if (!db_) return;
    unwritten_[key] = std::move(value);
    flushPending();
}

bool SettingsStore::flushPending() {
    if (!db_ || unwritten_.empty()) return true;
    const DbError error = db_->writeAll(unwritten_);
    if (error.code == SQLITE_OK) {
        unwritten_.clear();
        reportedFailure_ = false;
        return true;
    }
    if (!reportedFailure_) {
        logWarning("settings could not be written to " + path_ + " (" + error.what +
                   "); they are kept in memory and written with the next change");
        reportedFailure_ = true;
    }
    return false;
}

// A pass-through layer over SQLite's own file system that fails writes or syncs on request.
namespace detail {

namespace {

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real; // the wrapped layer's file, stored right behind this struct
};

DiskFaults gFaults;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gLayer{};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}
const sqlite3_io_methods& io(sqlite3_file* file) {
    return *real(file)->pMethods;
}

int fileClose(sqlite3_file* f) {
    return io(f).xClose(real(f));
}
int fileRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return io(f).xRead(real(f), out, n, at);
}
int fileWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return gFaults.writeError != 0 ? gFaults.writeError : io(f).xWrite(real(f), in, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return io(f).xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return gFaults.syncError != 0 ? gFaults.syncError : io(f).xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return io(f).xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return io(f).xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return io(f).xUnlock(real(f), level);
}
int fileReserved(sqlite3_file* f, int* out) {
    return io(f).xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return io(f).xFileControl(real(f), op, arg);
}
int fileSector(sqlite3_file* f) {
    return io(f).xSectorSize(real(f));
}
int fileTraits(sqlite3_file* f) {
    return io(f).xDeviceCharacteristics(real(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return io(f).iVersion >= 2 ? io(f).xShmMap(real(f), region, size, extend, out) : SQLITE_IOERR;
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return io(f).xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    io(f).xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int remove) {
    return io(f).xShmUnmap(real(f), remove);
}
int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    if (io(f).iVersion >= 3) return io(f).xFetch(real(f), at, n, out);
    *out = nullptr;
    return SQLITE_OK;
}
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return io(f).iVersion >= 3 ? io(f).xUnfetch(real(f), at, p) : SQLITE_OK;
}

const sqlite3_io_methods kFileMethods = {
    3,        fileClose,  fileRead,     fileWrite,   fileTruncate, fileSync,   fileSize,
    fileLock, fileUnlock, fileReserved, fileControl, fileSector,   fileTraits, shmMap,
    shmLock,  shmBarrier, shmUnmap,     fetch,       unfetch,
};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* const wrapped = reinterpret_cast<FaultFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    const int rc = gReal->xOpen(gReal, name, wrapped->real, flags, outFlags);
    // SQLite closes the file through pMethods whenever it is set, even after a failed open.
    wrapped->base.pMethods = wrapped->real->pMethods != nullptr ? &kFileMethods : nullptr;
    return rc;
}

using Symbol = void (*)();
int layerDelete(sqlite3_vfs*, const char* name, int sync) {
    return gReal->xDelete(gReal, name, sync);
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int layerFullPath(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void layerDlError(sqlite3_vfs*, int n, char* out) {
    gReal->xDlError(gReal, n, out);
}
Symbol layerDlSym(sqlite3_vfs*, void* lib, const char* name) {
    return gReal->xDlSym(gReal, lib, name);
}
void layerDlClose(sqlite3_vfs*, void* lib) {
    gReal->xDlClose(gReal, lib);
}
int layerRandomness(sqlite3_vfs*, int n, char* out) {
    return gReal->xRandomness(gReal, n, out);
}
int layerSleep(sqlite3_vfs*, int micros) {
    return gReal->xSleep(gReal, micros);
}
int layerTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int layerLastError(sqlite3_vfs*, int n, char* out) {
    return gReal->xGetLastError(gReal, n, out);
}
int layerTime64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

void installLayer() {
    gReal = sqlite3_vfs_find(nullptr);
    gLayer.iVersion = 2;
    gLayer.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
    gLayer.mxPathname = gReal->mxPathname;
    gLayer.zName = "pond-disk-faults";
    gLayer.xOpen = layerOpen;
    gLayer.xDelete = layerDelete;
    gLayer.xAccess = layerAccess;
    gLayer.xFullPathname = layerFullPath;
    gLayer.xDlOpen = layerDlOpen;
    gLayer.xDlError = layerDlError;
    gLayer.xDlSym = layerDlSym;
    gLayer.xDlClose = layerDlClose;
    gLayer.xRandomness = layerRandomness;
    gLayer.xSleep = layerSleep;
    gLayer.xCurrentTime = layerTime;
    gLayer.xGetLastError = layerLastError;
    gLayer.xCurrentTimeInt64 = layerTime64;
    sqlite3_vfs_register(&gLayer, 1);
}

} // namespace

void setDiskFaults(const DiskFaults& faults) {
    static const bool installed = (installLayer(), true);
    (void)installed;
    gFaults = faults;
}

} // namespace detail

} // namespace pond
