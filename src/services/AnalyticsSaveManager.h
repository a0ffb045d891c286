#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Singleton.h"
#include "state/AnalyticsSaveState.h"

namespace qv::analytics {

// Keeps the analytics logger's retention record in the preference store under
// "analyticssystem", with the player record's codec. A stored record that cannot be read is
// kept under its own key and reported; the logger goes on from a new record.
class SaveManager : public LongLivedSingleton<SaveManager> {
public:
    static constexpr const char* unreadableKey = "analyticssystem.unreadable";

    std::shared_ptr<SaveState> state = std::make_shared<SaveState>();

    void Awake() override;
    void Start() override;

    void Save();
    // Reads the record, or makes and stores a default one when there is none.
    void Load();
    void UpdateState();
    void Reset();

private:
    void SetAside(std::string_view stored, std::string_view reason);
};

}  // namespace qv::analytics
