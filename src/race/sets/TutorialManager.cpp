#include "race/sets/TutorialManager.h"

#include "race/car/TutorialHook.h"
#include "race/sets/TutorialTrigger.h"

namespace qv {

// The car reaches the tutorial through its hook, so the hook lives as long as the instance.
void TutorialManager::Awake() { TutorialHook::clickPerformed = &TutorialManager::ReportClick; }

// An older copy going leaves the newest one's hook in place.
void TutorialManager::OnDestroy() {
    if (instance == this) TutorialHook::clickPerformed = nullptr;
}

void TutorialManager::ClickPerformed() {
    for (TutorialTrigger* trigger : tutorialTriggers) {
        if (trigger) trigger->ClickPerformed();
    }
}

void TutorialManager::ReportClick() {
    if (instance) instance->ClickPerformed();
}

}  // namespace qv
