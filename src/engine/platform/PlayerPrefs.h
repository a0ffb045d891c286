#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace qv {

// The game's view of the preference store: one store open at a time, reached from anywhere.
// With no store open, reads find nothing and writes fail; every failure goes to the log.
class PlayerPrefs {
public:
    // Opens the store in `folder`, closing any open one. False, and logged, on failure.
    static bool Open(const std::filesystem::path& folder);
    static void Close();
    static bool IsOpen() { return store_ != nullptr; }
    static bool IsReadOnly() { return store_ && store_->readOnly(); }

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);

    // Why the last call failed; empty when it succeeded.
    static const std::string& LastError() { return lastError_; }

private:
    static bool NotOpen();
    static bool Report(bool ok);

    static inline std::unique_ptr<PreferenceStore> store_;
    static inline std::string lastError_;
};

}  // namespace qv
