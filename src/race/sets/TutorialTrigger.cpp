/*
 * Runs a prompt as a routine: the player's entry slows the global time scale and shows the
 * objects, and either the timeout in PromptCo or a call to ClickPerformed undoes both. The entry
 * can also set the car's boost meter.
 */
#include "race/sets/TutorialTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "race/car/CarController.h"

namespace qv {

void TutorialTrigger::OnEnable() { ShowPrompt(false); }

void TutorialTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    StartRoutine(PromptCo());
    if (boost) FillBoostMeter(other);
}

// A prompt waiting for an action ends at once, running or not; the others run their time out.
void TutorialTrigger::ClickPerformed() {
    if (!clickPerform) return;
    // Without this the old wait would still run out later and set the time scale to 1, even in the
    // middle of another prompt.
    StopAllRoutines();
    Time::timeScale = 1;
    ShowPrompt(false);
}

Routine TutorialTrigger::PromptCo() {
    Time::timeScale = promptTimeScale;
    ShowPrompt(true);
    // Waits in real time: at a scale of 0.1, eight game seconds would last eighty.
    co_await RealSeconds(promptRealSeconds);
    Time::timeScale = 1;
    ShowPrompt(false);
}

void TutorialTrigger::FillBoostMeter(Collider& other) const {
    CarController* car = other.gameObject->GetComponentInParent<CarController>();
    if (!car) return;
    car->boostAmt = amount;
    if (car->boostFillImg) car->boostFillImg->fillAmount = amount;
}

void TutorialTrigger::ShowPrompt(bool shown) {
    for (GameObject* go : tutorialGos) {
        if (go) go->SetActive(shown);
    }
}

}  // namespace qv
