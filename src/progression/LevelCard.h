#pragma once

#include <array>
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class CareerLevelsManager;
class Image;
class Text;

// One level on a season's level list: its number, state line and colour; the open level
// starts its race.
class LevelCard : public Behaviour {
public:
    static constexpr int lockedColor = 0;
    static constexpr int completedColor = 1;
    static constexpr int unlockedColor = 2;

    int32_t index = 0;            // the level number, from 1
    Text* levelText = nullptr;
    Text* infoText = nullptr;     // the state line
    Image* levelImage = nullptr;  // card background
    std::array<glm::vec4, 3> lockColors{glm::vec4(0.3f, 0.3f, 0.34f, 1), glm::vec4(0.2f, 0.72f, 0.35f, 1),
                                        glm::vec4(0.95f, 0.55f, 0.12f, 1)};
    bool locked = true;           // the card does not react to a click
    CareerLevelsManager* levels = nullptr;  // the enclosing level list, for its season data

    void SetIndex(int32_t i);
    void Lock();
    void Completed();
    void UnLock();
    void OnClickLevel();

private:
    void SetState(bool isLocked, int color, const char* info);
};

}  // namespace qv
