/*
 * Forwards preference calls to the one open store and copies its error text after each read or
 * write, because the store clears its own text at the next one. Failures go through Report, which
 * logs lastError_, so that text must be set before Report is called.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace qv {

namespace {
constexpr const char* notOpen = "preference store: no store is open";
}

bool PlayerPrefs::Open(const std::filesystem::path& folder) {
    // The old store goes before the new one opens, so a failed Open leaves no store open.
    Close();
    std::string error;
    store_ = PreferenceStore::Open(folder, &error);
    lastError_ = store_ ? std::string() : error;
    if (store_ && store_->readOnly()) {
        Log::Warning("preference store " + store_->path().string() +
                     " can only be read: nothing the player changes can be kept this run");
    }
    return Report(store_ != nullptr);
}

void PlayerPrefs::Close() {
    store_.reset();
    lastError_.clear();
}

// False means either absent or failed; only an empty lastError_ tells the first from the second.
bool PlayerPrefs::HasKey(std::string_view key) {
    if (!store_) return NotOpen();
    const bool found = store_->HasKey(key);
    lastError_ = store_->LastError();
    Report(lastError_.empty());
    return found;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!store_) {
        NotOpen();
        return std::string(defaultValue);
    }
    std::optional<std::string> value = store_->GetString(key);
    lastError_ = store_->LastError();
    Report(lastError_.empty());
    // A stored empty value is returned as it is; the default stands in only when the store gives
    // no value.
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!store_) return NotOpen();
    const bool ok = store_->SetString(key, value);
    lastError_ = store_->LastError();
    return Report(ok);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    if (!store_) return NotOpen();
    const bool ok = store_->DeleteKey(key);
    lastError_ = store_->LastError();
    return Report(ok);
}

bool PlayerPrefs::NotOpen() {
    lastError_ = notOpen;
    return Report(false);
}

bool PlayerPrefs::Report(bool ok) {
    if (!ok) Log::Error(lastError_);
    return ok;
}

}  // namespace qv
