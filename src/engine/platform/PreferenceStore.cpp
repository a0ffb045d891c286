#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <system_error>

namespace qv {

namespace {

constexpr int busyTimeoutMs = 2000;  // another copy of the game may hold the write lock briefly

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

PreferenceStore::~PreferenceStore() {
    for (sqlite3_stmt* statement : {has_, get_, set_, delete_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

bool PreferenceStore::Connect(std::string* error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const bool ok = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
                    sqlite3_busy_timeout(db_, busyTimeoutMs) == SQLITE_OK &&
                    Execute("PRAGMA journal_mode=WAL") &&
                    // With the log, NORMAL keeps every commit atomic and survives a crash of
                    // the game; only a power cut can lose the latest commits.
                    Execute("PRAGMA synchronous=NORMAL") &&
                    Execute("CREATE TABLE IF NOT EXISTS preferences ("
                            "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
                    Prepare("SELECT 1 FROM preferences WHERE key = ?1", &has_) &&
                    Prepare("SELECT value FROM preferences WHERE key = ?1", &get_) &&
                    Prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value", &set_) &&
                    Prepare("DELETE FROM preferences WHERE key = ?1", &delete_);
    if (ok) return true;
    if (lastError_.empty()) Fail("cannot open");
    if (error) *error = lastError_;
    return false;
}

bool PreferenceStore::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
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
