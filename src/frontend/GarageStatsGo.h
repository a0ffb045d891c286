#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace qv {

class GameObject;
class GarageManager;

// The garage's stats panel: the customise button, the vote button of cars put to the vote, and
// the follow links.
class GarageStatsGo : public Behaviour {
public:
    GarageManager* garageManager = nullptr;
    GameObject* voteGo = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnClickCustomize();
    void OnClickVote();
    void OnClickFollowInsta();
    void OnClickFollowYoutube();

private:
    // A frame later, once the refresh of the same frame has copied the shown car in.
    Routine ShowVoteCo();
};

}  // namespace qv
