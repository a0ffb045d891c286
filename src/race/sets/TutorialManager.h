#pragma once

#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class TutorialTrigger;

// The tutorial scene's hub: the player's car reports boosts and power plays here, and every
// prompt hears of them.
class TutorialManager : public SceneSingleton<TutorialManager> {
   public:
    std::vector<TutorialTrigger*> tutorialTriggers;

    void Awake() override;
    void OnDestroy() override;

    void ClickPerformed();

   private:
    static void ReportClick();
};

}  // namespace qv
