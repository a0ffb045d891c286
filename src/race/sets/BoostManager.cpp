#include "race/sets/BoostManager.h"

#include "engine/core/Random.h"

namespace qv {

namespace {
constexpr int mirrorDrawRange = 100;  // draws 0..99; below the half the placement is mirrored
constexpr int mirrorDrawHalf = 50;
}  // namespace

void BoostManager::OnEnable() {
    const float x = Random::Range(0, mirrorDrawRange) >= mirrorDrawHalf ? 1.0f : -1.0f;
    if (boostT) boostT->localScale = glm::vec3(x, 1, 1);
}

}  // namespace qv
