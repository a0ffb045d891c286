#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class CareerManager;
class LevelCard;
class RectTransform;
class SaveState;
class SeasonScriptable;

// The chosen season's level list: the completed levels, the one open level and the locked rest,
// scrolled so that the open level is in view.
class CareerLevelsManager : public Behaviour {
public:
    static constexpr float levelCardStride = 330;  // canvas units from one level card to the next

    CareerManager* careerManager = nullptr;  // the season list, for its season data
    std::vector<LevelCard*> levelCards;      // in level order
    RectTransform* container = nullptr;      // the scrolling row of level cards
    SaveState* saveState = nullptr;          // the live record, taken on every showing

    void OnEnable() override;
    void OnClickBack();
    const SeasonScriptable* seasonScriptable() const;

private:
    void BuildLevelCards();
};

}  // namespace qv
