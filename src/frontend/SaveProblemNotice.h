#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace qv {

class GameObject;
class Text;

// A small notice over whatever screen is up, given once a run, when the player record could
// not be stored (a full disk, a store that can only be read): from then on the player's
// progress lives only in memory and goes when the game closes. It does not stop the game; the
// log says why the record was not stored.
class SaveProblemNotice : public LongLivedSingleton<SaveProblemNotice> {
public:
    static constexpr float showRealSeconds = 5.0f;  // slow motion or not
    static constexpr const char* message = "PROGRESS CANNOT BE SAVED";
    static constexpr const char* detail = "Free some space on the device or let the game write to its storage";

    GameObject* panelGo = nullptr;  // the notice itself, hidden until needed
    Text* messageText = nullptr;
    Text* detailText = nullptr;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    bool shown() const { return shown_; }

private:
    Routine ShowCo();

    bool shown_ = false;  // once a run, however often storing fails afterwards
};

}  // namespace qv
