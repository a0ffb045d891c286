/*
 * Reads the live record at each call and returns the stored level without clamping it.
 */
#include "fx/QualityLevel.h"

#include "state/SaveManager.h"

namespace qv {

namespace {

constexpr int topLevel = 4;

}  // namespace

int PlayerQualityLevel() {
    return SaveManager::instance && SaveManager::instance->state ? SaveManager::instance->state->qualityLev : topLevel;
}

}  // namespace qv
