#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace qv {

struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneBuilder build;
};

// The running game's objects: the scene that survives loads, the active scene, the scene
// registry and the routines. One exists at a time; the app and each test make their own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }

    Scene& persistentScene() { return *persistent_; }
    Scene* activeScene() { return active_.get(); }
    // Where new objects go: the scene being built, else the active scene.
    Scene& CreationScene();
    RoutineScheduler& routines() { return routines_; }

    void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
    const std::map<int, SceneEntry>& registry() const { return registry_; }
    const SceneEntry* FindScene(int buildIndex) const;
    const SceneEntry* FindScene(std::string_view name) const;
    bool RequestLoad(int buildIndex);
    bool hasPendingLoad() const { return pendingLoad_.has_value(); }
    Event<Scene&>& sceneLoaded() { return sceneLoaded_; }

    // The frame steps the loop calls, in its order.
    void RunStarts();
    // Engine: a behaviour that has not started has come alive, so the next RunStarts has work.
    void NoteStartPending() { startsPending_ = true; }
    void RunUpdates();
    void RunLateUpdates();
    // Whether anything is drawn. Without pictures, behaviours that only change how things look
    // are not updated at all: nobody could see them, and nothing else reads what they move.
    void SetPicturesMade(bool made) { picturesMade_ = made; }
    bool picturesMade() const { return picturesMade_; }
    // Deferred destroys, then the requested scene load.
    void FinishFrame();
    // Builds the requested scene now (the loop's start, and the end of each frame).
    void LoadPendingScene();

private:
    // Calls f for each live behaviour of the list that listOf gives for each scene.
    template <class F, class L>
    void ForEachLiveBehaviour(F&& f, L&& listOf);

    static inline World* current_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::map<int, SceneEntry> registry_;
    std::optional<int> pendingLoad_;
    bool startsPending_ = false;
    bool picturesMade_ = true;
    Event<Scene&> sceneLoaded_;
    RoutineScheduler routines_;
};

}  // namespace qv
