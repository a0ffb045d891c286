/*
 * Builds keyframe curves and samples them. Keys and events are inserted in time order, which the
 * binary search in Evaluate relies on, and each change ends in UpdateEnd, which keeps the stored
 * end time in step.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <glm/common.hpp>

namespace qv {

glm::vec3 TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns above guarantee a key on either side, so next - 1 is valid. With keys at 1
    // and 3, time 2 gives f = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Vector3Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0 ? std::clamp((time - prev->time) / span, 0.0f, 1.0f) : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

void AnimationClip::AddKey(const std::string& path, TransformProperty property, float time, glm::vec3 value) {
    auto curve = std::find_if(curves_.begin(), curves_.end(),
                              [&](const TransformCurve& c) { return c.path == path && c.property == property; });
    if (curve == curves_.end()) {
        curves_.push_back({path, property, {}});
        curve = curves_.end() - 1;
    }
    // A key at a time already taken goes after the existing one and does not replace it.
    auto at = std::upper_bound(curve->keys.begin(), curve->keys.end(), time,
                               [](float t, const Vector3Key& k) { return t < k.time; });
    curve->keys.insert(at, {time, value});
    UpdateEnd();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    UpdateEnd();
}

void AnimationClip::SetLength(float seconds) {
    length_ = seconds;
    UpdateEnd();
}

// A set length can extend the clip but not cut it: length 1 with a key at 2 gives 2.
void AnimationClip::UpdateEnd() {
    float end = length_;
    for (const TransformCurve& c : curves_) {
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    }
    for (const AnimationEvent& e : events_) end = std::max(end, e.time);
    end_ = end;
}

}  // namespace qv
