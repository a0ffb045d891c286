#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Image;
class Text;

// One season on the season list: its number, title, state line and colour.
class SeasonCard : public Behaviour {
public:
    static constexpr int lockedColor = 0;
    static constexpr int completedColor = 1;
    static constexpr int unlockedColor = 2;
    static constexpr int comingSoonColor = 3;

    int32_t index = 0;                 // the season number of this card
    Text* seasonText = nullptr;        // "SEASON 2"
    Text* TitleText = nullptr;
    Text* infoText = nullptr;          // the state line
    Image* seasonImage = nullptr;      // card background
    Image* seasonShowcaseImg = nullptr;
    std::array<glm::vec4, 4> lockColors{glm::vec4(0.3f, 0.3f, 0.34f, 1), glm::vec4(0.2f, 0.72f, 0.35f, 1),
                                        glm::vec4(0.13f, 0.45f, 0.85f, 1), glm::vec4(0.75f, 0.5f, 0.15f, 1)};
    bool locked = false;               // the card does not react to a click

    void Lock(int32_t unlockCount);
    void Completed();
    void UnLock(const std::string& info);
    void ComingSoon();
    void OnClickSeason();

private:
    void SetState(bool isLocked, int color, const std::string& info);
};

}  // namespace qv
