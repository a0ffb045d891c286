/*
 * Switches its own object off at activation when the level is below showFromLevel.
 */
#include "fx/ReflectionGo.h"

#include "fx/QualityLevel.h"

namespace qv {

void ReflectionGo::OnEnable() {
    if (PlayerQualityLevel() < showFromLevel) gameObject->SetActive(false);
}

}  // namespace qv
