#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class RectTransform;
class SaveState;
class SeasonCard;
class SeasonScriptable;

// The season list: one card per season, each Completed, open with its share of levels done,
// locked behind the previous season's count, or coming soon. Showing it also works out how many
// seasons are open (careerSeasonsUnlocked), which sizes the car hunt's choice of tracks.
class CareerManager : public Behaviour {
public:
    static constexpr float seasonCardStride = 850;  // canvas units from one season card to the next

    std::vector<SeasonCard*> seasonCards;               // in season order
    const SeasonScriptable* seasonScriptable = nullptr;
    RectTransform* container = nullptr;                 // the scrolling row of season cards
    SaveState* saveState = nullptr;                     // the live record, taken on every showing

    void OnEnable() override;
    void OnClickBack();

    // "25% LEVELS COMPLETED"
    static std::string PercentLine(int done, int levelCount);

private:
    void BuildSeasonCards();
    bool ShowOpenSeason(SeasonCard& card, int done, int levelCount);
};

}  // namespace qv
