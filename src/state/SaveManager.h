#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "state/SaveState.h"

namespace qv {

// Owns the one live player record and keeps it in the preference store under "system".
// Every change is committed with UpdateState, which stores the record and reads it back as a
// new object. A stored record that cannot be read is kept under its own key, reported, and
// the game goes on from a new record.
class SaveManager : public LongLivedSingleton<SaveManager> {
public:
    static constexpr const char* storeKey = "system";
    static constexpr const char* unreadableKeyPrefix = "system.unreadable.";
    static constexpr float startedDelaySeconds = 0.1f;  // game time after the first frame

    std::shared_ptr<SaveState> state = std::make_shared<SaveState>();
    bool started = false;
    int winCount = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void UpdateState();
    void Reset();
    // How often this run the record could not be stored, and why the last time; the front
    // end tells the player, since their progress is then only in memory.
    int storeFailures() const { return storeFailures_; }
    const std::string& lastStoreFailure() const { return lastStoreFailure_; }
    void Save();
    void Load();
    // Reads the stored record ahead of the first Load, into the memory of the last record read,
    // so the start can do it while it waits for its data files (deciphering and parsing it are
    // a fifth of a first frame). Changes nothing; does nothing without an open store or a
    // passphrase.
    static void ReadAhead();

private:
    void UpdateCompensate();
    Routine Init();

    std::string StoredForm() const;
    bool Store(const std::string& stored);
    bool StoreFailed(const std::string& why);
    void LoadFrom(std::string_view stored);
    static std::optional<SaveState> Read(std::string_view stored, std::string& reason);
    void SetAside(std::string_view stored, std::string_view reason);
    bool KeepUnreadable();
    bool KeepUnreadStoredRecord();

    std::shared_ptr<SaveState> newstate;
    // An unreadable stored record that could not be kept yet; "system" is not overwritten
    // until it is.
    std::optional<std::string> unreadable_;
    // The store failed when asked for the record, so what it holds has not been read this run
    // and must be kept before it is overwritten.
    bool storeUnread_ = false;
    int storeFailures_ = 0;
    std::string lastStoreFailure_;
    // The stored text read last, under which passphrase, and the record it read as: a record
    // is stored and read straight back, often unchanged, and parsing it is most of the cost.
    // The same text under the same passphrase always reads as the same record, so this holds
    // for every manager of the run, and for the read ahead of the first.
    struct ReadRecord {
        std::string passphrase;
        std::string stored;
        SaveState record;
    };
    static inline std::optional<ReadRecord> lastRead_;
};

}  // namespace qv
