#pragma once

namespace qv {

class AudioSource;
class FinishScreen;
class GameObject;
class RaceManager;
struct SceneListing;

// What a race shows when it is over: the results screen with its three panels and the
// player's car on a turning podium with its own camera.
struct FinishObjects {
    GameObject* screen = nullptr;   // carries the FinishScreen
    GameObject* podium = nullptr;
    FinishScreen* finishScreen = nullptr;
    AudioSource* finishSound = nullptr;

    void Wire(RaceManager& raceManager) const;
};

FinishObjects BuildFinishObjects(const SceneListing& entry);

}  // namespace qv
