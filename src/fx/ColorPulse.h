#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Image;
class Text;

// Fades the colour of its own picture and label from colours[0] to colours[1] and back, for ever.
class ColorPulse : public Behaviour {
public:
    Image* image = nullptr;  // found on activation; either may be missing
    Text* text = nullptr;
    std::vector<glm::vec4> colors;  // entries 0 and 1 are used
    float transitionTime = 1;       // seconds of game time for one fade
    float timer = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine FadeCo(int from, int to);
    void Show(glm::vec4 color);
};

}  // namespace qv
