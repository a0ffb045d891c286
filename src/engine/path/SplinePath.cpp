/*
 * Turns control points into cubic segments, walks those to bake a table of distance, param and
 * point, then groups the samples into runs with bounding spheres. A lookup by distance goes
 * through MapDistance to a value in [0, length], through ParamAtDistance to a param, and then
 * evaluates the cubic itself, so the table only supplies the param. The closest-point search
 * instead works on the straight spans between samples. Lookups without a cursor share the mutable
 * lastFound_, which they update although they are const.
 */
#include "engine/path/SplinePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"

namespace qv {

namespace {

// A zero or negative spacing would break the division that picks the step count.
constexpr float kMinSampleSpacing = 1e-3f;
// Bounds the table: a segment of about 1000 units at spacing 0.001 asks for 1,000,000 steps and
// gets 100,000.
constexpr int kMaxStepsPerSegment = 100000;
constexpr size_t kRunSamples = 64;
constexpr glm::vec3 kWorldUp{0, 1, 0};
constexpr glm::vec3 kDefaultForward{0, 0, 1};

// Knot spacing of centripetal Catmull-Rom: the square root of the chord length.
float KnotStep(glm::vec3 a, glm::vec3 b) {
    // The dot product is the squared length, so its fourth root is the square root of the length:
    // a chord of 16 gives 256^0.25 = 4.
    return std::pow(glm::dot(b - a, b - a), 0.25f);
}

float PositiveModulo(float value, float period) {
    // fmod keeps the sign of the value: -1 with period 10 gives -1, then 9. A tiny negative value
    // can round up to the period itself when it is added, which the last line turns into 0.
    float m = std::fmod(value, period);
    if (m < 0) m += period;
    return m >= period ? 0.0f : m;
}

}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> controlPoints, bool closed, float sampleSpacing)
    : points_(std::move(controlPoints)), closed_(closed) {
    // The order matters: baking evaluates the segments, and the runs are built from the baked
    // samples.
    BuildSegments();
    Bake(std::max(sampleSpacing, kMinSampleSpacing));
    BuildRuns();
}

SplinePath::SplinePath(std::vector<glm::vec3> controlPoints, bool closed, SegmentsOnly)
    : points_(std::move(controlPoints)), closed_(closed) {
    // Leaves the samples empty and length_ at 0; Evaluate and WalkSamples need only the segments.
    BuildSegments();
}

void SplinePath::SetRolls(std::vector<float> degrees) {
    if (!degrees.empty() && degrees.size() != points_.size()) {
        Log::Warning("path rolls: " + std::to_string(degrees.size()) + " given for " +
                     std::to_string(points_.size()) + " control points; the missing ones are 0");
        // This also cuts off surplus rolls. From here on rolls_ is either empty or has one entry
        // per control point, which RollAtParam relies on when it indexes by segment.
        degrees.resize(points_.size(), 0.0f);
    }
    rolls_ = std::move(degrees);
}

void SplinePath::BuildSegments() {
    const int n = static_cast<int>(points_.size());
    // With no segments, Evaluate falls back to the single point, or to the origin when there is
    // none.
    if (n < 2) return;
    // Open ends get a mirrored neighbour, so the path leaves its end points heading straight on.
    auto at = [&](int i) -> glm::vec3 {
        // The second modulo handles negative indices: with n = 4, -1 becomes -1, then 3.
        if (closed_) return points_[((i % n) + n) % n];
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= n) return 2.0f * points_[n - 1] - points_[n - 2];
        return points_[i];
    };
    // A closed path has one more segment, from the last point back to the first.
    const int count = closed_ ? n : n - 1;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        float t1 = KnotStep(p1, p2);
        // Coincident points give a zero step, which the tangents below would divide by. The middle
        // step falls back to 1, and the outer ones borrow the middle step.
        if (t1 < 1e-4f) t1 = 1.0f;
        float t0 = KnotStep(p0, p1);
        if (t0 < 1e-4f) t0 = t1;
        float t2 = KnotStep(p2, p3);
        if (t2 < 1e-4f) t2 = t1;
        // Tangents at p1 and p2, scaled by t1 because u covers the whole segment in 0 to 1. Points
        // one unit apart on a line have steps of 1 and give m1 = 1 - 2/2 + 1 = 1 unit.
        const glm::vec3 m1 = t1 * ((p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + (p2 - p1) / t1);
        const glm::vec3 m2 = t1 * ((p2 - p1) / t1 - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2);
        // The Hermite form multiplied out into powers of u: u = 0 gives p1, and u = 1 sums the
        // four coefficients to p2, so neighbouring segments meet.
        segments_.push_back({2.0f * p1 - 2.0f * p2 + m1 + m2, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, m1, p1});
    }
}

template <class Visit>
void SplinePath::WalkSamples(float spacing, Visit visit) const {
    for (size_t i = 0; i < segments_.size(); ++i) {
        // Sixteen chords give a rough length, enough to choose the step count: an estimate of 10
        // at spacing 0.25 gives 40 steps. Even a segment of no length gets one step, so its end is
        // still visited.
        float estimate = 0;
        glm::vec3 prev = Evaluate(static_cast<float>(i));
        for (int k = 1; k <= 16; ++k) {
            const glm::vec3 p = Evaluate(static_cast<float>(i) + k / 16.0f);
            estimate += glm::distance(prev, p);
            prev = p;
        }
        const int steps = std::clamp(static_cast<int>(std::ceil(estimate / spacing)), 1, kMaxStepsPerSegment);
        // Steps are even in param, not in distance, so the real gaps vary with the curve's speed.
        // The last step lands on i + 1, the start of the next segment.
        for (int k = 1; k <= steps; ++k) {
            const float param = static_cast<float>(i) + static_cast<float>(k) / steps;
            visit(param, Evaluate(param));
        }
    }
}

void SplinePath::Bake(float spacing) {
    if (points_.empty()) return;
    // The walk leaves out the start, so it is added here. A single point ends up with this one
    // sample and length 0.
    samples_.push_back({0, 0, Evaluate(0)});
    WalkSamples(spacing, [this](float param, glm::vec3 p) {
        // Distances add up chord by chord and never decrease, which the binary search depends on.
        samples_.push_back({samples_.back().distance + glm::distance(samples_.back().point, p), param, p});
    });
    length_ = samples_.back().distance;
}

float SplinePath::MeasureLength(std::vector<glm::vec3> controlPoints, bool closed, float sampleSpacing) {
    const SplinePath path(std::move(controlPoints), closed, SegmentsOnly{});
    if (path.points_.empty()) return 0;
    float length = 0;
    glm::vec3 last = path.Evaluate(0);
    // Same spacing floor, walk and order of additions as in Bake; change them together, or the
    // result stops matching length().
    path.WalkSamples(std::max(sampleSpacing, kMinSampleSpacing), [&](float, glm::vec3 p) {
        length += glm::distance(last, p);
        last = p;
    });
    return length;
}

float SplinePath::ChordLength(const std::vector<glm::vec3>& controlPoints, bool closed) {
    // Summed in double so that rounding does not build up over many points.
    double length = 0;
    for (size_t i = 1; i < controlPoints.size(); ++i) length += glm::distance(controlPoints[i - 1], controlPoints[i]);
    if (closed && controlPoints.size() > 1) length += glm::distance(controlPoints.back(), controlPoints.front());
    return static_cast<float>(length);
}

void SplinePath::BuildRuns() {
    for (size_t first = 0; first + 1 < samples_.size(); first += kRunSamples) {
        // last is inclusive and is also the next run's first, so no span falls between two runs:
        // 200 samples give 0-64, 64-128, 128-192 and 192-199.
        const size_t last = std::min(first + kRunSamples, samples_.size() - 1);
        glm::vec3 lo = samples_[first].point, hi = lo;
        for (size_t k = first; k <= last; ++k) {
            lo = glm::min(lo, samples_[k].point);
            hi = glm::max(hi, samples_[k].point);
        }
        // A sphere that holds the samples also holds the straight spans between them, so the
        // closest-point search can rule out a whole run by its sphere.
        const glm::vec3 center = 0.5f * (lo + hi);
        float radius = 0;
        for (size_t k = first; k <= last; ++k) radius = std::max(radius, glm::distance(center, samples_[k].point));
        runs_.push_back({center, radius, first, last});
    }
}

float SplinePath::MapDistance(float distance, EndOfPathInstruction end) const {
    // A path without length has no period to wrap by.
    if (length_ <= 0 || !std::isfinite(distance)) return 0;
    switch (end) {
        // With length 10, 23 maps to 3 and -1 to 9; exactly 10 maps to 0, the start.
        case EndOfPathInstruction::Loop: return PositiveModulo(distance, length_);
        case EndOfPathInstruction::Reverse: {
            // One period is there and back. With length 10, 13 maps to 7 on the way back, and -3
            // becomes 17 and then 3.
            const float m = PositiveModulo(distance, 2 * length_);
            return m > length_ ? 2 * length_ - m : m;
        }
        case EndOfPathInstruction::Stop: return std::clamp(distance, 0.0f, length_);
    }
    return 0;
}

size_t SplinePath::FirstSampleAfter(float mapped, size_t& lastFound) const {
    // Needs at least one sample. The hint is clamped because it may be the past-the-end answer of
    // an earlier search, or come from another path.
    const size_t n = samples_.size();
    auto after = [&](size_t i) { return mapped < samples_[i].distance; };
    // Every sample below lo is at or before `mapped`, every one from hi on is after it.
    const size_t hint = std::min(lastFound, n - 1);
    size_t lo = 0, hi = n;
    if (after(hint)) {
        hi = hint;
        // Widens backwards in doubling steps until a sample at or before the distance is found, or
        // until hi reaches 0.
        for (size_t step = 1; hi > lo; step *= 2) {
            const size_t probe = hi >= step ? hi - step : 0;
            if (!after(probe)) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    } else {
        lo = hint + 1;
        // Widens forwards the same way. From hint 10 with the answer at 12, it probes 11, then 13,
        // and leaves only sample 12 to search.
        for (size_t step = 1; lo < n; step *= 2) {
            const size_t probe = std::min(lo + step - 1, n - 1);
            if (after(probe)) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
    }
    // If nothing in the range is after the distance, this returns hi, which is then the answer: a
    // sample known to be after it, or the end.
    const auto it = std::upper_bound(samples_.begin() + static_cast<std::ptrdiff_t>(lo),
                                     samples_.begin() + static_cast<std::ptrdiff_t>(hi), mapped,
                                     [](float d, const Sample& s) { return d < s.distance; });
    lastFound = static_cast<size_t>(it - samples_.begin());
    return lastFound;
}

float SplinePath::ParamAtDistance(float mapped, size_t& hint) const {
    if (samples_.size() < 2) return 0;
    const auto it = samples_.begin() + static_cast<std::ptrdiff_t>(FirstSampleAfter(mapped, hint));
    if (it == samples_.begin()) return samples_.front().param;
    // Reached at the full length, since no sample lies strictly after it.
    if (it == samples_.end()) return samples_.back().param;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float f = span > 0 ? (mapped - lo.distance) / span : 0.0f;
    // Blends the params of the two samples around the distance. Between distances 2.0 and 2.25
    // with params 0.5 and 0.75, distance 2.1 gives f = 0.4 and param 0.6.
    return lo.param + f * (hi.param - lo.param);
}

glm::vec3 SplinePath::Evaluate(float param) const {
    if (segments_.empty()) return points_.empty() ? glm::vec3(0) : points_.front();
    const int last = static_cast<int>(segments_.size()) - 1;
    // Param 2.25 is segment 2 at u = 0.25. With four segments, param 4 is clamped to segment 3 at
    // u = 1, the path's end.
    const int i = std::clamp(static_cast<int>(std::floor(param)), 0, last);
    const float u = std::clamp(param - static_cast<float>(i), 0.0f, 1.0f);
    const Segment& s = segments_[i];
    return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

glm::vec3 SplinePath::Derivative(float param) const {
    if (segments_.empty()) return glm::vec3(0);
    const int last = static_cast<int>(segments_.size()) - 1;
    const int i = std::clamp(static_cast<int>(std::floor(param)), 0, last);
    const float u = std::clamp(param - static_cast<float>(i), 0.0f, 1.0f);
    const Segment& s = segments_[i];
    return (3.0f * s.a * u + 2.0f * s.b) * u + s.c;
}

glm::vec3 SplinePath::DirectionAtParam(float param) const {
    glm::vec3 d = Derivative(param);
    // Repeated control points stall the curve; look a little either side instead.
    if (glm::dot(d, d) < 1e-12f) d = Evaluate(param + 1e-3f) - Evaluate(param - 1e-3f);
    // Reached by a path of one point, or one whose points all coincide.
    if (glm::dot(d, d) < 1e-12f) return kDefaultForward;
    return glm::normalize(d);
}

float SplinePath::RollAtParam(float param) const {
    if (rolls_.empty()) return 0;
    const int n = static_cast<int>(rolls_.size());
    const int last = static_cast<int>(segments_.size()) - 1;
    if (last < 0) return rolls_.front();
    const int i = std::clamp(static_cast<int>(std::floor(param)), 0, last);
    const float u = std::clamp(param - static_cast<float>(i), 0.0f, 1.0f);
    // The modulo lets a closed path's last segment blend back to the first roll. The blend is
    // plain arithmetic, not the shorter way round: halfway from 350 to 10 is 180.
    return rolls_[i] + u * (rolls_[(i + 1) % n] - rolls_[i]);
}

glm::vec3 SplinePath::UpAtParam(float param, glm::vec3 forward) const {
    // Removes the part of world up that lies along forward, which must be unit length for this to
    // leave a perpendicular vector.
    glm::vec3 up = kWorldUp - forward * glm::dot(forward, kWorldUp);
    // Straight up or down there is no "towards world up"; lean back from the heading.
    if (glm::dot(up, up) < 1e-8f) up = glm::cross(forward, glm::vec3(1, 0, 0));
    up = glm::normalize(up);
    const float roll = RollAtParam(param);
    if (roll != 0) up = glm::angleAxis(glm::radians(roll), forward) * up;
    return up;
}

glm::vec3 SplinePath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    return Evaluate(ParamAtDistance(MapDistance(distance, end), lastFound_));
}

glm::vec3 SplinePath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    return DirectionAtParam(ParamAtDistance(MapDistance(distance, end), lastFound_));
}

glm::vec3 SplinePath::GetUpAtDistance(float distance, EndOfPathInstruction end) const {
    return GetFrameAtDistance(distance, end).up;
}

glm::quat SplinePath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return GetFrameAtDistance(distance, end).rotation();
}

SplinePath::Frame SplinePath::GetFrameAtDistance(float distance, EndOfPathInstruction end) const {
    // Lends the shared hint to the cursor version and stores it back, so both versions give the
    // same frame.
    Cursor shared{lastFound_};
    const Frame frame = GetFrameAtDistance(distance, end, shared);
    lastFound_ = shared.sample;
    return frame;
}

SplinePath::Frame SplinePath::GetFrameAtDistance(float distance, EndOfPathInstruction end, Cursor& cursor) const {
    const float param = ParamAtDistance(MapDistance(distance, end), cursor.sample);
    const glm::vec3 forward = DirectionAtParam(param);
    return {Evaluate(param), forward, UpAtParam(param, forward)};
}

glm::quat SplinePath::Frame::rotation() const {
    // The columns are the local x, y and z axes, so an unrotated object faces +z with +y up.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

float SplinePath::ClosestOnSpan(size_t i, glm::vec3 point, float& bestDistance2) const {
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const glm::vec3 ab = b.point - a.point;
    const float len2 = glm::dot(ab, ab);
    // Projects the point onto the span and clamps to its ends; a span of no length uses its start.
    const float t = len2 > 0 ? std::clamp(glm::dot(point - a.point, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a.point + t * ab;
    // Overwritten on each call, so the caller must do the comparing.
    bestDistance2 = glm::dot(point - q, point - q);
    return a.distance + t * (b.distance - a.distance);
}

float SplinePath::GetClosestDistanceAlongPath(glm::vec3 point) const {
    if (runs_.empty()) return 0;
    float best2 = INFINITY, bestDistance = 0;
    auto searchRun = [&](const Run& run) {
        for (size_t i = run.first; i < run.last; ++i) {
            float d2;
            const float along = ClosestOnSpan(i, point, d2);
            if (d2 < best2) {
                best2 = d2;
                bestDistance = along;
            }
        }
    };
    // Start with the run that is surely near, then visit only runs that could beat it.
    const Run* seed = &runs_.front();
    float seedBound = INFINITY;
    for (const Run& run : runs_) {
        // No sample of the run is farther away than this, so the run with the smallest value gives
        // a good first best2.
        const float bound = glm::distance(point, run.center) + run.radius;
        if (bound < seedBound) {
            seedBound = bound;
            seed = &run;
        }
    }
    searchRun(*seed);
    for (const Run& run : runs_) {
        // No point of the run is nearer than this. With the centre 10 away and radius 3, the gap
        // is 7, and the run is skipped once best2 is 49 or less. A negative gap means the point is
        // inside the sphere, and squaring would hide that, so it is tested first.
        const float gap = glm::distance(point, run.center) - run.radius;
        if (&run != seed && (gap <= 0 || gap * gap < best2)) searchRun(run);
    }
    // On a closed path the end is the start.
    return closed_ && bestDistance >= length_ ? 0.0f : bestDistance;
}

}  // namespace qv
