#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv {

class AnimationClip;

enum class AnimatorParameterType { Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;
};

// "If" holds for a set trigger or a true bool; the others compare an integer.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state holds the pose it found
    float speed = 1.0f;
};

// A move between states. From any state when `from` is anyState. With an exit time it waits
// until the state has played that share of its clip (1 = once through); with conditions
// too it needs both.
struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// The states, transitions and parameters an Animator plays; shared by the animators that use it.
class AnimatorController {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    int defaultState = 0;

    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    void AddTransition(AnimatorTransition transition) { transitions.push_back(std::move(transition)); }
    void AddInteger(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);

    // -1 when there is none of that name.
    int FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace qv
