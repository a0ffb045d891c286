/*
 * Loads one retention record into a shared state object and writes it back through SaveHelper,
 * which serialises and encrypts it. Awake loads before anything else here runs, and Start then
 * does a full round trip. A missing record becomes a stored default, while one that fails to
 * decrypt or parse goes through SetAside.
 */
#include "services/AnalyticsSaveManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/SaveHelper.h"

namespace qv::analytics {

void SaveManager::Awake() { Load(); }

void SaveManager::Start() { UpdateState(); }

void SaveManager::Save() {
    const std::string stored = SaveHelper::Encrypt(SaveHelper::Serialize(*state));
    if (stored.empty() || !PlayerPrefs::SetString(SaveState::storeKey, stored)) {
        Log::Warning("analytics: the retention record could not be stored; it is kept in memory this run.");
    }
}

void SaveManager::Load() {
    if (!PlayerPrefs::HasKey(SaveState::storeKey)) {
        state = std::make_shared<SaveState>();
        Save();
        return;
    }
    const std::string stored = PlayerPrefs::GetString(SaveState::storeKey);
    std::string reason;
    std::optional<SaveState> record;
    // Either step can fail and fill reason; record then stays empty, and one check covers both
    // cases.
    if (const std::optional<std::string> document = SaveHelper::Decrypt(stored, &reason)) {
        record = SaveHelper::Deserialize<SaveState>(*document, &reason);
    }
    if (!record) {
        SetAside(stored, reason);
        return;
    }
    state = std::make_shared<SaveState>(std::move(*record));
}

// Load puts a new object in state, so a pointer or reference taken before this call no longer sees
// the current record.
void SaveManager::UpdateState() {
    Save();
    Load();
}

void SaveManager::Reset() {
    if (PlayerPrefs::HasKey(SaveState::storeKey)) PlayerPrefs::DeleteKey(SaveState::storeKey);
}

// The unreadable text is kept, never overwritten by the new record, so nothing is lost.
void SaveManager::SetAside(std::string_view stored, std::string_view reason) {
    Log::Error("analytics: the stored retention record cannot be read (" + std::string(reason) + "); it is kept under " +
               unreadableKey + " and a new record is started.");
    PlayerPrefs::SetString(unreadableKey, stored);
    state = std::make_shared<SaveState>();
    Save();
}

}  // namespace qv::analytics
