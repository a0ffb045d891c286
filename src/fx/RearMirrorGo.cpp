/*
 * Tests the level at activation only, so a later change waits for the next one.
 */
#include "fx/RearMirrorGo.h"

#include "fx/QualityLevel.h"

namespace qv {

void RearMirrorGo::OnEnable() {
    if (PlayerQualityLevel() < showFromLevel) gameObject->SetActive(false);
}

}  // namespace qv
