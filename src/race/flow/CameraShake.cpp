#include "race/flow/CameraShake.h"

#include "engine/core/Ramp.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace qv {

void CameraShake::OnEnable() {
    if (camTransform) originalPos = camTransform->localPosition;
}

void CameraShake::Shake(float duration) { StartRoutine(ShakeCo(duration)); }

// Overlapping shakes each put the camera back when they end, so it rests after the last one.
Routine CameraShake::ShakeCo(float duration) {
    if (!camTransform) co_return;
    for (Ramp shake(duration); !shake.done();) {
        shake.Step(Time::unscaledDeltaTime());
        camTransform->localPosition = originalPos + Random::insideUnitSphere() * shakeAmount;
        co_await NextFrame();
    }
    camTransform->localPosition = originalPos;
}

}  // namespace qv
