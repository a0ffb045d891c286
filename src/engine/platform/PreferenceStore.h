#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// A key-value store of texts in one SQLite file. Every write is its own transaction, and the
// database runs with a write-ahead log, so a write cut short by a crash leaves the value it
// was replacing readable. Errors never throw: calls report failure and LastError says why.
class PreferenceStore {
public:
    static constexpr const char* fileName = "preferences.sqlite3";

    // Opens the store in `folder`, making the folder and the database when they are missing.
    // Returns null on failure, with the reason in `error`.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder, std::string* error);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // False when the key is absent and also when the store could not be read (see LastError).
    bool HasKey(std::string_view key);
    // Empty when the key is absent or the store could not be read (see LastError).
    std::optional<std::string> GetString(std::string_view key);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Why the last call failed; empty when it succeeded.
    const std::string& LastError() const { return lastError_; }
    // The store opened but can only be read (a write-protected file or folder): every write
    // will fail.
    bool readOnly() const { return readOnly_; }
    const std::filesystem::path& path() const { return path_; }

private:
    explicit PreferenceStore(std::filesystem::path path) : path_(std::move(path)) {}

    bool Connect(std::string* error);
    bool ConnectForWriting();
    bool ConnectForReading();
    bool PrepareAll();
    void Disconnect();
    bool Execute(const std::string& sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    // Binds the key (and the value, when given), steps once and resets. Returns the step code.
    int Step(sqlite3_stmt* statement, std::string_view key, const std::string_view* value = nullptr);
    bool Fail(std::string_view what);

    std::filesystem::path path_;
    std::string lastError_;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace qv
