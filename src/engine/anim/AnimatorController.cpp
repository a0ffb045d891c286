/*
 * Builds the lists of states and parameters that an animator plays from, and finds entries by
 * name. The adding calls append, which leaves earlier state indices as they were, and a search
 * walks from the front, so the first of two equal names wins.
 */
#include "engine/anim/AnimatorController.h"

namespace qv {

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    parameters.push_back({std::move(name), AnimatorParameterType::Int, defaultValue});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0});
}

void AnimatorController::AddTrigger(std::string name) {
    parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer aims into the parameters vector, so adding another parameter can leave it dangling.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace qv
