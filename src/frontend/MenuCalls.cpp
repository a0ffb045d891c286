/*
 * Wraps the singletons used by the menu screens, so callers need no null checks of their own
 * except on the result of Record. Without its manager a click sound, event or store does nothing.
 */
#include "frontend/MenuCalls.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "frontend/AudioManager.h"
#include "frontend/CheckPlatform.h"
#include "services/CustomAnalytics.h"
#include "state/SaveManager.h"

namespace qv::menu {

void PlayClick() {
    if (AudioManager::instance) AudioManager::instance->PlayButtonClickSound();
}

void LogEvent(std::string_view name) {
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(name);
}

// The save manager keeps ownership; fetch the record again after StoreRecord instead of holding an
// old pointer.
SaveState* Record() { return SaveManager::instance ? SaveManager::instance->state.get() : nullptr; }

void StoreRecord() {
    if (SaveManager::instance) SaveManager::instance->UpdateState();
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Before the platform check exists (a bare test world) the engine's query answers the same.
bool IsMobile() { return CheckPlatform::instance ? CheckPlatform::instance->IsMobile() : Platform::IsMobile(); }

}  // namespace qv::menu
