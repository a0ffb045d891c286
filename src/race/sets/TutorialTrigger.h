#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

// One prompt of the tutorial track: the player's car entering it slows time and shows the
// prompt until the player acts (when the prompt waits for that) or eight real seconds pass.
// Deactivating it stops a running prompt where it stands, slow time and shown objects included;
// the menu puts time back when it comes up.
class TutorialTrigger : public Behaviour {
   public:
    static constexpr float promptTimeScale = 0.1f;
    static constexpr float promptRealSeconds = 8.0f;

    std::vector<GameObject*> tutorialGos;
    bool boost = false;
    float amount = 0;  // boost-meter value: 0.5 one boost, 1 a mega boost
    bool clickPerform = false;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    void ClickPerformed();
    Routine PromptCo();

   private:
    void FillBoostMeter(Collider& other) const;
    void ShowPrompt(bool shown);
};

}  // namespace qv
