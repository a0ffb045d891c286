#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qv {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays a controller's state machine on its object and the children below it. Each frame it
// takes the first transition whose conditions hold (consuming the triggers it used), moves
// the state's clock and writes the clip's keys. Clip events call the handler registered
// under their name. Turning it on again starts over from the default state; parameters stay.
class Animator : public Behaviour {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    std::shared_ptr<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

    // Jumps to a state by name at a share of its clip; unknown names are ignored.
    void Play(const std::string& stateName, float normalizedTime = 0);
    int currentState() const { return state_; }
    std::string currentStateName() const;
    // Time in the state over its clip's length: 1 when once through.
    float normalizedTime() const;

    void AddEventHandler(const std::string& functionName, EventHandler handler);
    void RemoveEventHandler(const std::string& functionName);

    // Moves the machine on by that many seconds (Update does it with the frame's time).
    void Tick(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    // Picks up a new controller; false when there is nothing to play.
    bool Ready();
    const AnimatorState* State() const;
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions();
    void Enter(int state, float time);
    void FireEvents(float from, float to, bool includeEnd);
    void Sample();
    Transform* Bound(const AnimationClip& clip, size_t curve);
    void WarnUnknown(const std::string& name) const;

    std::unordered_map<std::string, int> values_;
    std::set<std::string> triggers_;
    std::map<std::string, EventHandler> handlers_;
    std::map<const AnimationClip*, std::vector<Weak<Transform>>> bindings_;
    const AnimatorController* boundController_ = nullptr;
    int state_ = -1;
    float time_ = 0;    // in the clip
    float played_ = 0;  // in the state, loops counted
    bool restart_ = true;
    mutable std::set<std::string> warned_;
};

}  // namespace qv
