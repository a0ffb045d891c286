#include "scenes/race/RoadCrossSections.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/path/SplinePath.h"

namespace qv {

namespace {

glm::vec3 Forward(const PathFrame& f) { return glm::cross(f.right, f.up); }

// From `p` to the nearest point of the segment a-b.
glm::vec3 OffsetFromSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t - p;
}

}  // namespace

std::vector<PathFrame> RoadCrossSections::Every(const SplinePath& path, float from, float to) {
    std::vector<PathFrame> frames;
    for (float d = from;; d += kSpacing) {
        const float at = std::min(d, to);
        const glm::quat r = path.GetRotationAtDistance(at, EndOfPathInstruction::Stop);
        frames.push_back({path.GetPointAtDistance(at, EndOfPathInstruction::Stop), r * glm::vec3(1, 0, 0),
                          r * glm::vec3(0, 1, 0)});
        if (at >= to) break;
    }
    return frames;
}

size_t RoadCrossSections::EveryCount(float from, float to) {
    size_t count = 0;
    for (float d = from;; d += kSpacing) {
        ++count;
        if (std::min(d, to) >= to) break;
    }
    return count;
}

std::vector<PathFrame> RoadCrossSections::Kept(const std::vector<PathFrame>& every) const {
    if (every.size() < 3) return every;
    std::vector<PathFrame> kept = {every.front()};
    size_t last = 0;
    for (size_t i = 2; i < every.size(); ++i) {
        // The longest run from the last kept one that still holds ends one before the first
        // that does not; a single step always holds, however sharp the bend.
        if (!SpanHolds(every, last, i)) {
            last = i - 1;
            kept.push_back(every[last]);
        }
    }
    kept.push_back(every.back());
    return kept;
}

bool RoadCrossSections::SpanHolds(const std::vector<PathFrame>& every, size_t first, size_t last) const {
    const PathFrame& a = every[first];
    const PathFrame& b = every[last];
    if (static_cast<float>(last - first) * kSpacing > kLongestSpan + 0.001f) return false;
    const float turn = std::cos(glm::radians(kTurnDegrees));
    if (glm::dot(Forward(a), Forward(b)) < turn || glm::dot(a.up, b.up) < turn) return false;
    for (size_t k = first + 1; k < last; ++k) {
        if (!StaysOnSpan(a, b, every[k])) return false;
    }
    return true;
}

// The path's cross-section at `between` against the straight quads swept from `a` to `b`,
// at the middle, the barriers and the ground's far edges on both sides.
bool RoadCrossSections::StaysOnSpan(const PathFrame& a, const PathFrame& b, const PathFrame& between) const {
    const float reaches[] = {0.0f, nearReach_, -nearReach_, farReach_, -farReach_};
    for (float lateral : reaches) {
        const glm::vec3 p = between.position + between.right * lateral;
        const glm::vec3 off = OffsetFromSegment(p, a.position + a.right * lateral, b.position + b.right * lateral);
        if (std::abs(lateral) > nearReach_) {
            if (glm::length(off) > kFarTolerance) return false;
            continue;
        }
        const float height = glm::dot(off, between.up);
        if (std::abs(height) > kHeightTolerance || glm::length(off - between.up * height) > kSideTolerance) return false;
    }
    return true;
}

}  // namespace qv
