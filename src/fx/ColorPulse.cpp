#include "fx/ColorPulse.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qv {

void ColorPulse::OnEnable() {
    image = GetComponent<Image>();
    text = GetComponent<Text>();
    if (colors.size() < 2) return;
    StartRoutine(FadeCo(0, 1));
}

void ColorPulse::OnDisable() { StopAllRoutines(); }

// Each fade hands over to the other one when it ends. A fade of no length still waits a frame
// first, so the two never call each other without end.
Routine ColorPulse::FadeCo(int from, int to) {
    timer = 0;
    while (timer < transitionTime) {
        timer += Time::deltaTime();
        Show(glm::mix(colors[static_cast<size_t>(from)], colors[static_cast<size_t>(to)],
                      std::clamp(timer / transitionTime, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    if (transitionTime <= 0) {
        Show(colors[static_cast<size_t>(to)]);
        co_await NextFrame();
    }
    StartRoutine(FadeCo(to, from));
}

void ColorPulse::Show(glm::vec4 color) {
    if (image) image->color = color;
    if (text) text->color = color;
}

}  // namespace qv
