#pragma once

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/path/EndOfPathInstruction.h"

namespace qv {

// A smooth path through authored control points (centripetal Catmull-Rom, which neither
// overshoots nor loops at sharp bends), baked into a table so that it can be walked by
// distance along it. Open paths run from the first point to the last; closed ones return
// to the first.
class SplinePath {
public:
    static constexpr float defaultSampleSpacing = 0.25f;  // path units between baked samples

    // Where the path is at one distance: its point and its unit forward and up there.
    struct Frame {
        glm::vec3 point;
        glm::vec3 forward;
        glm::vec3 up;
        glm::quat rotation() const;
    };

    SplinePath(std::vector<glm::vec3> controlPoints, bool closed, float sampleSpacing = defaultSampleSpacing);

    // The length such a path has, worked out exactly as the path bakes it but keeping no
    // samples: for checking a distance against a path that is not built yet.
    static float MeasureLength(std::vector<glm::vec3> controlPoints, bool closed,
                               float sampleSpacing = defaultSampleSpacing);

    // The length of the straight lines from one control point to the next (and back to the
    // first on a closed path). The path runs through every control point, so it is never
    // shorter: a distance well short of this lies on the path without measuring it.
    static float ChordLength(const std::vector<glm::vec3>& controlPoints, bool closed);

    const std::vector<glm::vec3>& controlPoints() const { return points_; }
    bool isClosed() const { return closed_; }
    float length() const { return length_; }

    // Roll in degrees about the path's forward axis at each control point, blended between
    // them (turning like a local Euler z); empty (the default) keeps the path's up as close
    // to world up as it can.
    void SetRolls(std::vector<float> degrees);

    // Maps any distance onto [0, length] by the end rule.
    float MapDistance(float distance, EndOfPathInstruction end) const;
    glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Forward along the path, up towards world up (turned by the roll, if any).
    glm::quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetUpAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Point, forward and up in one lookup, for followers that need all three every frame.
    Frame GetFrameAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Where one follower's last lookup landed. A follower moves a sample or two a frame, so its
    // next search starts there; several cars asking in turn would otherwise each start where
    // another one stands. It is only a place to start: it changes no answer, on any path.
    struct Cursor {
        size_t sample = 0;
    };
    Frame GetFrameAtDistance(float distance, EndOfPathInstruction end, Cursor& cursor) const;
    // The distance along the path of the path's point nearest to `point`.
    float GetClosestDistanceAlongPath(glm::vec3 point) const;

private:
    // One span between two control points: p(u) = ((a u + b) u + c) u + d for u in [0, 1].
    struct Segment {
        glm::vec3 a, b, c, d;
    };
    struct Sample {
        float distance;
        float param;  // segment index plus the position within it
        glm::vec3 point;
    };
    // Samples in runs, each with a sphere round it, so the closest-point search skips far runs.
    struct Run {
        glm::vec3 center;
        float radius;
        size_t first, last;
    };

    struct SegmentsOnly {};
    SplinePath(std::vector<glm::vec3> controlPoints, bool closed, SegmentsOnly);

    void BuildSegments();
    // Calls visit(param, point) for every sample after the first, in order along the path.
    template <class Visit>
    void WalkSamples(float sampleSpacing, Visit visit) const;
    void Bake(float sampleSpacing);
    void BuildRuns();
    float ParamAtDistance(float mapped, size_t& hint) const;
    // The first sample past a distance, as a binary search over all of them finds it; the
    // search starts at the hint and leaves it at the answer.
    size_t FirstSampleAfter(float mapped, size_t& hint) const;
    glm::vec3 Evaluate(float param) const;
    glm::vec3 Derivative(float param) const;
    glm::vec3 DirectionAtParam(float param) const;
    glm::vec3 UpAtParam(float param, glm::vec3 forward) const;
    float RollAtParam(float param) const;
    float ClosestOnSpan(size_t i, glm::vec3 point, float& bestDistance2) const;

    std::vector<glm::vec3> points_;
    bool closed_;
    std::vector<float> rolls_;
    std::vector<Segment> segments_;
    std::vector<Sample> samples_;
    std::vector<Run> runs_;
    float length_ = 0;
    // Where the last lookup without a cursor of its own landed; the next such search starts
    // there and widens. It changes no answer.
    mutable size_t lastFound_ = 0;
};

}  // namespace qv
