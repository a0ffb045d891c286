#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace qv {

enum class TransformProperty { Position, EulerAngles, Scale };

struct Vector3Key {
    float time;
    glm::vec3 value;
};

// One animated property of one object, found by its path of names below the animated
// object ("" is the object itself). Keys are in time order; values between them are linear.
struct TransformCurve {
    std::string path;
    TransformProperty property = TransformProperty::Position;
    std::vector<Vector3Key> keys;

    // Holds the first value before the first key and the last after the last.
    glm::vec3 Evaluate(float time) const;
};

// A named call made when playback passes its time, with optional arguments.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

// Transform keys and events over time, played by an Animator.
class AnimationClip {
public:
    std::string name;
    bool loop = false;

    explicit AnimationClip(std::string clipName = "Clip", bool looping = false)
        : name(std::move(clipName)), loop(looping) {}

    // Adds a key, keeping the curve's keys in time order.
    void AddKey(const std::string& path, TransformProperty property, float time, glm::vec3 value);
    void AddEvent(AnimationEvent event);

    const std::vector<TransformCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    // The last key or event time, unless set longer.
    float length() const { return end_; }
    void SetLength(float seconds);

private:
    // Worked out again at every change, since animators ask for it several times a step.
    void UpdateEnd();

    std::vector<TransformCurve> curves_;
    std::vector<AnimationEvent> events_;  // in time order
    float length_ = 0;  // as set
    float end_ = 0;     // the length, with the keys and events
};

}  // namespace qv
