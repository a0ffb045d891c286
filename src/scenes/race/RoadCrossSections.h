#pragma once

#include <vector>

#include "engine/render/MeshBuilder.h"

namespace qv {

class SplinePath;

// Where the road's cross-sections go. A software renderer pays for every triangle it is sent,
// so the road, kerbs, ground and barriers keep a cross-section only where the path bends,
// climbs or rolls: a straight run needs its two ends, a bend as many as keep the swept shape
// on the path. The texture runs by distance either way, so the look is the same.
class RoadCrossSections {
public:
    static constexpr float kSpacing = 3.0f;       // path units between candidate cross-sections
    static constexpr float kLongestSpan = 60.0f;  // path units; a kept one at least this often
    static constexpr float kTurnDegrees = 3.0f;   // forward or up turned by more keeps one
    // How far the swept surface may stray from the path's own cross-section, in path units.
    // Out to the barriers, where the cars run and things lie flat on the road, it may rise or
    // sink by a hair only, and shift sideways by a few centimetres; the ground's far edge lies
    // low in the fog and may stray more.
    static constexpr float kHeightTolerance = 0.01f;
    static constexpr float kSideTolerance = 0.06f;
    static constexpr float kFarTolerance = 0.3f;

    // `nearReach` and `farReach` are the lateral distances of the barriers' outer faces and of
    // the ground's far edge.
    RoadCrossSections(float nearReach, float farReach) : nearReach_(nearReach), farReach_(farReach) {}

    // Every candidate from `from` to `to`, kSpacing apart, both ends included.
    static std::vector<PathFrame> Every(const SplinePath& path, float from, float to);
    // How many that is, without the path.
    static size_t EveryCount(float from, float to);
    // The candidates the road needs, the first and the last always among them.
    std::vector<PathFrame> Kept(const std::vector<PathFrame>& every) const;

private:
    bool SpanHolds(const std::vector<PathFrame>& every, size_t first, size_t last) const;
    bool StaysOnSpan(const PathFrame& a, const PathFrame& b, const PathFrame& between) const;

    float nearReach_;
    float farReach_;
};

}  // namespace qv
