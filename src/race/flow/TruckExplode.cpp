#include "race/flow/TruckExplode.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "race/flow/CameraShake.h"
#include "race/flow/RaceManager.h"

namespace qv {

namespace {
constexpr int mirrorDrawRange = 100;  // draws 0..99; below the half the truck is mirrored
constexpr int mirrorDrawHalf = 50;
}  // namespace

void TruckExplode::OnEnable() {
    if (anim) anim->SetEnabled(false);
    explode = false;
    const float x = Random::Range(0, mirrorDrawRange) >= mirrorDrawHalf ? modelScale : -modelScale;
    if (truckT) truckT->localScale = glm::vec3(x, modelScale, modelScale);
}

// Switching the animator on plays the authored explosion.
void TruckExplode::Explode() {
    if (explode) return;
    explode = true;
    if (anim) anim->SetEnabled(true);
    RaceManager* race = RaceManager::instance;
    if (race && race->cameraShake) race->cameraShake->Shake(explodeShakeSeconds);
}

}  // namespace qv
