#include "engine/platform/PreferenceStore.h"

#include <cctype>
#include <string>
#include <system_error>

#include <sqlite3.h>

namespace qv {

namespace {

constexpr int busyTimeoutMs = 2000;  // another copy of the game may hold the write lock briefly
// A few dozen sessions of the game's writes: small enough that opening the store, which reads
// the whole log back, stays cheap.
constexpr int logPagesBeforeCopy = 128;

// Bound texts point into the caller's memory, so every use ends with a reset and unbinding.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL, not the empty text.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

// A file path as the path of a "file:" URI: every byte outside the plain set is escaped.
std::string UriPath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        if (error) *error = "cannot make the preference folder " + folder.string() + ": " +
                            (ec ? ec.message() : std::string("not a folder"));
        return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(folder / fileName));
    if (!store->Connect(error)) return nullptr;
    return store;
}

PreferenceStore::~PreferenceStore() { Disconnect(); }

bool PreferenceStore::Connect(std::string* error) {
    if (ConnectForWriting()) {
        readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
        return true;
    }
    // A store that can only be read (a write-protected file or folder) still holds the
    // player's record: open it for reading, so the game goes on and every write says why it
    // failed.
    if (sqlite3_errcode(db_) == SQLITE_READONLY || sqlite3_errcode(db_) == SQLITE_CANTOPEN) {
        const std::string writeError = lastError_;
        Disconnect();
        if (ConnectForReading()) {
            readOnly_ = true;
            lastError_.clear();
            return true;
        }
        lastError_ = writeError;
    }
    if (lastError_.empty()) Fail("cannot open");
    if (error) *error = lastError_;
    return false;
}

bool PreferenceStore::ConnectForWriting() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    return sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
           sqlite3_busy_timeout(db_, busyTimeoutMs) == SQLITE_OK &&
           Execute("PRAGMA journal_mode=WAL") &&
           // With the log, NORMAL keeps every commit atomic and survives a crash of
           // the game; only a power cut can lose the latest commits.
           Execute("PRAGMA synchronous=NORMAL") &&
           // The log is copied into the database once it holds this many pages, not at every
           // close: a close that copied it back synced both files, then deleted the log, and
           // the next start made it again and synced it again. Committed values are as safe
           // in the log as in the database, and the next open reads it back.
           Execute("PRAGMA wal_autocheckpoint=" + std::to_string(logPagesBeforeCopy)) &&
           sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK &&
           Execute("CREATE TABLE IF NOT EXISTS preferences ("
                   "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
           PrepareAll();
}

// Without write access nothing may be changed, so the file is opened for reading only. Values
// still in the write-ahead log are read through it; with no log the file is opened as one that
// nobody changes while the game runs, which holds for a folder no one may write to (and needs no
// shared-memory file, which such a folder cannot hold).
bool PreferenceStore::ConnectForReading() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    if (std::filesystem::file_size(path_.string() + "-wal", ec) > 0 && !ec) {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_busy_timeout(db_, busyTimeoutMs) == SQLITE_OK && PrepareAll()) {
            return true;
        }
        Disconnect();
    }
    const std::string uri = "file:" + UriPath(path_.string()) + "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
           sqlite3_busy_timeout(db_, busyTimeoutMs) == SQLITE_OK && PrepareAll();
}

bool PreferenceStore::PrepareAll() {
    return Prepare("SELECT 1 FROM preferences WHERE key = ?1", &has_) &&
           Prepare("SELECT value FROM preferences WHERE key = ?1", &get_) &&
           Prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value", &set_) &&
           Prepare("DELETE FROM preferences WHERE key = ?1", &delete_);
}

void PreferenceStore::Disconnect() {
    for (sqlite3_stmt** statement : {&has_, &get_, &set_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::Execute(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return Fail("cannot set up");
}

bool PreferenceStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK) return true;
    return Fail("cannot prepare a query on");
}

int PreferenceStore::Step(sqlite3_stmt* statement, std::string_view key, const std::string_view* value) {
    if (!BindText(statement, 1, key) || (value && !BindText(statement, 2, *value))) return SQLITE_NOMEM;
    return sqlite3_step(statement);
}

bool PreferenceStore::Fail(std::string_view what) {
    const char* reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    lastError_ = "preference store " + path_.string() + ": " + std::string(what) + ": " + reason;
    return false;
}

bool PreferenceStore::HasKey(std::string_view key) {
    lastError_.clear();
    StatementUse use(has_);
    const int rc = Step(has_, key);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("cannot read");
    return false;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) {
    lastError_.clear();
    StatementUse use(get_);
    const int rc = Step(get_, key);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        const int size = sqlite3_column_bytes(get_, 0);
        if (text) return std::string(text, static_cast<size_t>(size));
        if (sqlite3_errcode(db_) == SQLITE_NOMEM) Fail("cannot read");
        return std::string();
    }
    if (rc != SQLITE_DONE) Fail("cannot read");
    return std::nullopt;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    lastError_.clear();
    StatementUse use(set_);
    if (Step(set_, key, &value) == SQLITE_DONE) return true;
    return Fail("cannot write");
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    lastError_.clear();
    StatementUse use(delete_);
    if (Step(delete_, key) == SQLITE_DONE) return true;
    return Fail("cannot delete from");
}

}  // namespace qv
