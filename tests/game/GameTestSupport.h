#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/app/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/path/TrackPathFollower.h"
#include "race/car/CarController.h"
#include "race/flow/RaceManager.h"
#include "scenes/GameData.h"
#include "scenes/GameSession.h"
#include "scenes/GameSetup.h"

// Shared by the whole-game tests: the authored scene list as a table of cases, and small
// steps a player takes (wait for the launch, click a widget where it is drawn).
namespace qv::gametest {

// The scene list as the game reads it, read when the tests are listed, so a scene added to
// data/scenes.json becomes a case of its own without touching the tests.
inline const std::vector<SceneListing>& AuthoredScenes() {
    static const std::vector<SceneListing> scenes = [] {
        std::string error;
        std::optional<GameData> data = GameData::Load(Paths::DataDir(MakeGameIdentity()), error);
        return data ? data->scenes : std::vector<SceneListing>{};
    }();
    return scenes;
}

inline std::vector<SceneListing> RaceScenes() {
    std::vector<SceneListing> races;
    for (const SceneListing& s : AuthoredScenes()) {
        if (s.kind == "race") races.push_back(s);
    }
    return races;
}

// The first one-player race that is (or is not) mirrored, or the tutorial.
inline std::optional<SceneListing> FirstRace(bool mirror, bool tutorial = false) {
    for (const SceneListing& s : AuthoredScenes()) {
        if (s.kind == "race" && s.mirror == mirror && s.tutorial == tutorial && !s.splitScreen) return s;
    }
    return std::nullopt;
}

// A test name of letters and digits: the index, then the scene's name.
inline std::string CaseName(const SceneListing& s) {
    std::string name = (s.index < 10 ? "0" : "") + std::to_string(s.index) + "_";
    for (char c : s.name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    }
    return name;
}

// Loads the first one-player race that is not mirrored; false when there is none or it fails.
inline bool LoadFirstRace(GameSession& session) {
    const std::optional<SceneListing> race = FirstRace(false);
    return race && session.Load(race->index);
}

inline int ActiveIndex(GameSession& session) {
    Scene* scene = session.world().activeScene();
    return scene ? scene->buildIndex() : -1;
}

// Steps until the scene of that index is the active one; false after `maxFrames`.
inline bool FramesUntilScene(GameSession& session, int index, int maxFrames = 10) {
    for (int k = 0; k < maxFrames && ActiveIndex(session) != index; ++k) session.Frames(1);
    return ActiveIndex(session) == index;
}

// A left click of the mouse where the widget is drawn now: down and up at its centre, then
// one frame for the pointer rules to hand it to whatever is on top there.
inline bool ClickAt(GameSession& session, glm::vec2 at) {
    session.input().InjectMouse(at, true);
    session.Frames(1);
    session.input().InjectMouse(at, false);
    session.Frames(1);
    return true;
}

inline std::optional<glm::vec2> WidgetCentre(GameSession& session, std::string_view path) {
    return session.systems().ui.ScreenCenter(path);
}

// The player's car of a one-player race scene, once it has launched and is at `speedShare`
// of its top speed. Null when the scene has no race or the car never gets going.
inline CarController* LaunchedPlayer(GameSession& session, float speedShare = 0.5f, double maxSeconds = 30) {
    RaceManager* rm = RaceManager::instance;
    if (!rm || !rm->playerController) return nullptr;
    CarController* car = rm->playerController;
    const int frames = static_cast<int>(maxSeconds / session.fixedStep());
    for (int k = 0; k < frames; ++k) {
        if (car->canControl() && car->currentSpeed >= speedShare * car->maxSpeed) return car;
        session.Frames(1);
    }
    return nullptr;
}

}  // namespace qv::gametest

namespace qv {

// A scene as a test parameter prints as its case name (found by argument lookup, so it
// lives beside SceneListing); the default would dump its bytes, heap addresses included.
inline void PrintTo(const SceneListing& s, std::ostream* os) { *os << gametest::CaseName(s); }

}  // namespace qv
