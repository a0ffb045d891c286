/*
 * Carries the live player record to the preference store and back. On the way out it is
 * serialised, enciphered and handed to Store. On the way in, Load fetches the text, Read turns it
 * into a record, and LoadFrom makes that the live one, migrated and normalised. storeUnread_ and
 * unreadable_ link the two ways: while either is set, Store must deal with the earlier text before
 * it writes the main key.
 */
#include "state/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/SaveHelper.h"
#include "state/SaveMigration.h"
#include "state/SettingsRanges.h"

namespace qv {

void SaveManager::Awake() {
    Load();
    started = false;
    winCount = 0;
}

void SaveManager::Start() {
    // Stores a record migrated at creation in its new form and reads it back.
    Save();
    Load();
    StartRoutine(Init());
}

void SaveManager::OnDisable() { StopAllRoutines(); }

Routine SaveManager::Init() {
    co_await Seconds(startedDelaySeconds);
    started = true;
}

// A successful store goes on to Load, which normally replaces the state object, so a pointer taken
// from state before the call still shows the old record. An empty text means enciphering was
// refused, and the live record then stays as it is.
void SaveManager::UpdateState() {
    const std::string stored = StoredForm();
    if (Store(stored)) {
        Load();
    } else if (!stored.empty()) {
        // The store refused it; the live record is still renewed from the text in hand.
        LoadFrom(stored);
    }
}

// Removes the stored entry alone: state keeps its values, and a Save with no Load before it writes
// them back.
void SaveManager::Reset() {
    if (PlayerPrefs::HasKey(storeKey)) PlayerPrefs::DeleteKey(storeKey);
}

void SaveManager::Save() { Store(StoredForm()); }

void SaveManager::ReadAhead() {
    if (SaveHelper::hash.empty() || !PlayerPrefs::IsOpen() || !PlayerPrefs::HasKey(storeKey)) return;
    std::string reason;
    Read(PlayerPrefs::GetString(storeKey), reason);
}

void SaveManager::Load() {
    if (SaveHelper::hash.empty()) {
        // Without the passphrase a stored record would look unreadable and be set aside.
        Log::Error("no save passphrase is configured; the player record is not read from the store");
        storeUnread_ = true;
        return;
    }
    const bool present = PlayerPrefs::HasKey(storeKey);
    const std::string stored = present ? PlayerPrefs::GetString(storeKey) : std::string();
    // Checked before present is used: a failed lookup could pass for a missing key, and a new
    // record would then be stored over the real one.
    if (!PlayerPrefs::LastError().empty()) {
        Log::Error("the player record could not be read from the preference store; going on with the one in memory");
        storeUnread_ = true;
        return;
    }
    storeUnread_ = false;
    if (present) {
        LoadFrom(stored);
        return;
    }
    state = std::make_shared<SaveState>();
    Save();
}

void SaveManager::UpdateCompensate() {
    newstate = std::make_shared<SaveState>();
    SaveMigration::Apply(*state, *newstate);
}

std::string SaveManager::StoredForm() const { return SaveHelper::Encrypt(SaveHelper::Serialize(*state)); }

bool SaveManager::Store(const std::string& stored) {
    if (stored.empty()) return StoreFailed("it could not be enciphered");
    // The order matters: the first call may fetch an unread text into unreadable_, which the
    // second test then moves to its own key.
    if (!KeepUnreadStoredRecord() || (unreadable_ && !KeepUnreadable())) {
        return StoreFailed("the earlier one in the store must be kept aside first, and could not be");
    }
    if (!PlayerPrefs::SetString(storeKey, stored)) return StoreFailed(PlayerPrefs::LastError());
    return true;
}

bool SaveManager::StoreFailed(const std::string& why) {
    ++storeFailures_;
    lastStoreFailure_ = why;
    Log::Error("the player record was not stored (" + why + "); the game goes on with the one in memory");
    return false;
}

void SaveManager::LoadFrom(std::string_view stored) {
    std::string reason;
    std::optional<SaveState> record = Read(stored, reason);
    if (!record) {
        SetAside(stored, reason);
        return;
    }
    state = std::make_shared<SaveState>(std::move(*record));
    // lastRead_ holds the record as it was before this step, so a repeated read is migrated and
    // normalised afresh.
    UpdateCompensate();
    SettingsRanges::Normalise(*state);
}

// The same text under the same passphrase always reads as the same record.
std::optional<SaveState> SaveManager::Read(std::string_view stored, std::string& reason) {
    if (lastRead_ && lastRead_->passphrase == SaveHelper::hash && lastRead_->stored == stored) return lastRead_->record;
    const std::optional<std::string> document = SaveHelper::Decrypt(stored, &reason);
    std::optional<SaveState> record;
    if (document) record = SaveHelper::Deserialize<SaveState>(*document, &reason);
    if (record) lastRead_ = ReadRecord{SaveHelper::hash, std::string(stored), *record};
    return record;
}

void SaveManager::SetAside(std::string_view stored, std::string_view reason) {
    Log::Error("the stored player record cannot be read (" + std::string(reason) +
               "); the game goes on from a new record");
    // Set before KeepUnreadable, which writes from it. If that fails the text stays here, and a
    // later Store tries again first.
    unreadable_ = std::string(stored);
    state = std::make_shared<SaveState>();
    if (KeepUnreadable()) {
        Save();
    } else {
        Log::Error("the unreadable player record could not be kept aside; it stays under \"system\" until it is");
    }
}

bool SaveManager::KeepUnreadable() {
    int n = 1;
    while (PlayerPrefs::HasKey(unreadableKeyPrefix + std::to_string(n))) ++n;
    const std::string key = unreadableKeyPrefix + std::to_string(n);
    // With numbers 1 and 2 taken the key ends in 3. A lookup error may have ended the search on a
    // name in use, so nothing is written then.
    if (!PlayerPrefs::LastError().empty() || !PlayerPrefs::SetString(key, *unreadable_)) return false;
    Log::Warning("kept the unreadable player record under the key \"" + key + "\"");
    unreadable_.reset();
    return true;
}

bool SaveManager::KeepUnreadStoredRecord() {
    if (!storeUnread_) return true;
    const bool present = PlayerPrefs::HasKey(storeKey);
    std::string stored = present ? PlayerPrefs::GetString(storeKey) : std::string();
    if (!PlayerPrefs::LastError().empty()) return false;
    storeUnread_ = false;
    if (present) unreadable_ = std::move(stored);
    return true;
}

}  // namespace qv
