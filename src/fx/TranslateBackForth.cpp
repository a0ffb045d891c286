/*
 * Blends between two local positions with a triangle wave of game time.
 */
#include "fx/TranslateBackForth.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Time.h"

namespace qv {

void TranslateBackForth::Update() {
    const float p = PingPong(Time::time() * speed, 1);
    transform()->localPosition = glm::mix(pos1, pos2, p);
}

float TranslateBackForth::PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float period = 2 * length;
    float phase = std::fmod(t, period);
    if (phase < 0) phase += period;
    // For length 1, a phase of 1.5 gives 1 - 0.5 = 0.5, on the way back.
    return length - std::fabs(phase - length);
}

}  // namespace qv
