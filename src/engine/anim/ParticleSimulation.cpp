/*
 * Keeps an effect's emission clock and the ages and motion of its particles. Step ages the
 * particles already there, drops motion notes that are no longer needed, notes its own motion and
 * emits last, so a newborn neither ages nor moves in the step of its birth. Index i means the same
 * particle in ages_, lifetimes_ and bodies_, so the three must grow, shrink and clear together.
 */
#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"

namespace qv {

// Reads the transform at the first request and keeps the result, so all particles born through one
// place share one matrix.
const glm::mat4& EmitterPlace::matrix() const {
    if (!known_) {
        matrix_ = transform_ ? transform_->localToWorldMatrix() : glm::mat4(1);
        known_ = true;
    }
    return matrix_;
}

// The shift-and-xor generator would stay at zero for good, so a zero seed is replaced.
ParticleSimulation::ParticleSimulation(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

float ParticleSimulation::Random01() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float exactly, so the result runs from 0 to just under 1 and cannot round up
    // to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Play() {
    if (playing_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    carry_ = 0;
    nextBurst_ = 0;
}

// playing_ drops at once, even with particles in the air; Step goes on ageing them for as long as
// any live.
void ParticleSimulation::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSimulation::Clear() {
    ages_.clear();
    lifetimes_.clear();
    bodies_.clear();
    living_ = 0;
    ForgetMotion();
}

// The limit counts the living, not the dead that await a sweep. Particles beyond it are dropped,
// not emitted later.
void ParticleSimulation::Emit(int count, const ParticleSettings& settings, const EmitterPlace& emitter) {
    for (int i = 0; i < count && static_cast<int>(living_) < settings.maxParticles; ++i) {
        EmitOne(settings, emitter);
    }
}

void ParticleSimulation::EmitOne(const ParticleSettings& s, const EmitterPlace& emitter) {
    const float azimuth = Random01() * glm::two_pi<float>();
    // The square root spreads directions about evenly over the cone instead of crowding its axis:
    // at 20 degrees, a draw of 0.25 gives 10 degrees, not 5.
    const float spread = glm::radians(s.coneAngle) * std::sqrt(Random01());
    glm::vec3 dir(std::sin(spread) * std::cos(azimuth), std::sin(spread) * std::sin(azimuth), std::cos(spread));
    glm::vec3 pos(0);
    switch (s.shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Cone: pos = glm::vec3(dir.x, dir.y, 0) * s.radius; break;
        case ParticleShape::Sphere: {
            // An even draw of z gives directions spread evenly over the sphere; the cube root
            // below does the same for its volume, which would otherwise crowd the centre.
            const float z = Random01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(azimuth), r * std::sin(azimuth), z};
            pos = dir * s.radius * std::cbrt(Random01());
            break;
        }
        case ParticleShape::Box:
            pos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * s.boxSize;
            break;
    }
    glm::vec3 launch = dir * Range(s.speed);
    if (s.space == ParticleSpace::World) {
        const glm::mat4& m = emitter.matrix();
        pos = glm::vec3(m * glm::vec4(pos, 1));
        launch = glm::vec3(m * glm::vec4(launch, 0));
    }
    // The floor keeps the divisions by lifetime away from zero.
    const float lifetime = std::max(1e-3f, Range(s.lifetime));
    const float size = Range(s.size);
    const float rotation = Random01() * glm::two_pi<float>();
    const float spin = Range(s.rotationSpeed);
    // Steps are numbered from stepBase_: with base 10 and 3 notes the particle starts at 13, the
    // next step to be noted, and skips the motion from before its birth.
    const auto now = static_cast<uint32_t>(stepBase_ + steps_.size());
    ages_.push_back(0);
    lifetimes_.push_back(lifetime);
    bodies_.push_back({pos, launch, glm::vec3(0), size, rotation, spin, 0, now});
    ++living_;
}

void ParticleSimulation::Emission(float seconds, const ParticleSettings& s, const EmitterPlace& emitter) {
    if (!emitting_) return;
    const float duration = std::max(1e-3f, s.duration);
    float left = seconds;
    // Cycle by cycle, so a long step still fires every burst once per cycle.
    while (left > 0 && emitting_) {
        // Cut at the end of the cycle: 0.9 s into a 1 s cycle, a step of 0.3 s is split into 0.1 s
        // and then 0.2 s of the next cycle.
        const float step = std::min(left, duration - cycleTime_);
        // Bursts fire in list order and the loop stops at the first that is not yet due, so the
        // list must be sorted by time.
        const float end = cycleTime_ + step;
        while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= end) Emit(s.bursts[nextBurst_++].count, s, emitter);
        carry_ += s.emissionRate * step;
        // The fraction is carried over: 30 a second at steps of 1/60 s adds 0.5 each time, so one
        // particle is born every second step.
        const int n = static_cast<int>(carry_);
        carry_ -= n;
        Emit(n, s, emitter);
        cycleTime_ = end;
        left -= step;
        if (cycleTime_ >= duration) {
            cycleTime_ = 0;
            nextBurst_ = 0;
            if (!s.loop) emitting_ = false;
        }
    }
}

// The dead keep their place (and their age) until enough of them have gathered for a sweep. They
// lie scattered among the living, so the loop picks rather than branches.
void ParticleSimulation::Age(float seconds) {
    size_t living = 0;
    for (size_t i = 0; i < ages_.size(); ++i) {
        const float age = ages_[i], lifetime = lifetimes_[i];
        const bool wasLiving = !Dead(age, lifetime);
        const float aged = age + seconds;
        ages_[i] = wasLiving ? aged : age;
        living += static_cast<size_t>(wasLiving & !Dead(aged, lifetime));
    }
    living_ = living;
    // Sweeps once the dead outnumber the living: of 100 entries, 49 living trigger it and 50 do
    // not.
    if (living_ * 2 < ages_.size()) Sweep();
}

// Packs the survivors forward in place and keeps their birth order, which ForgetMotion relies on.
void ParticleSimulation::Sweep() const {
    if (living_ == ages_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < ages_.size(); ++i) {
        if (Dead(ages_[i], lifetimes_[i])) continue;
        ages_[kept] = ages_[i];
        lifetimes_[kept] = lifetimes_[i];
        bodies_[kept] = bodies_[i];
        ++kept;
    }
    ages_.resize(kept);
    lifetimes_.resize(kept);
    bodies_.resize(kept);
}

// Each note carries the settings of its own step, so a later change does not rewrite past motion.
// Age is replayed in movedAge, because ages_ already stands at the present.
void ParticleSimulation::CatchUp() const {
    Sweep();
    const auto end = static_cast<uint32_t>(stepBase_ + steps_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Body& p = bodies_[i];
        const float lifetime = lifetimes_[i];
        for (uint32_t k = p.nextMove; k < end; ++k) {
            const MotionStep& m = steps_[k - stepBase_];
            p.movedAge += m.seconds;
            const float t = std::clamp(p.movedAge / lifetime, 0.0f, 1.0f);
            p.fall += m.gravity * m.seconds;
            // With lifetime 2, a first step of 0.5 s and endSpeed 0, t is 0.25 and the launch
            // velocity counts at 0.75.
            p.position += (p.launch * glm::mix(1.0f, m.endSpeed, t) + p.fall) * m.seconds;
            p.rotation += p.spin * m.seconds;
        }
        p.nextMove = end;
    }
    steps_.clear();
    // Moves on with the cleared list, so the bodies' step numbers stay valid.
    stepBase_ = end;
}

// The returned list is rebuilt in place, so the next call changes what an earlier reference shows.
const std::vector<Particle>& ParticleSimulation::particles() const {
    CatchUp();
    view_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const Body& b = bodies_[i];
        view_.push_back({b.position, b.launch, b.fall, ages_[i], lifetimes_[i], b.size, b.rotation, b.spin});
    }
    return view_;
}

// Particles are kept in the order they were born, so the first waits for the oldest step. The
// steps are dropped in batches, so that a long-lived effect does not shift its list every step.
void ParticleSimulation::ForgetMotion() {
    if (living_ == 0) {
        ages_.clear();
        lifetimes_.clear();
        bodies_.clear();
        steps_.clear();
        stepBase_ = 0;
        return;
    }
    // With the front body at step 170 and base 100, 70 notes are unused. They go if the list holds
    // at most 140, so an erase never shifts more notes than it drops. A dead body still at the
    // front only delays this.
    const size_t unused = bodies_.front().nextMove - stepBase_;
    if (unused < kStepsBeforeForgetting || unused * 2 < steps_.size()) return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(unused));
    stepBase_ += static_cast<uint32_t>(unused);
}

void ParticleSimulation::Step(float seconds, const ParticleSettings& settings, const EmitterPlace& emitter) {
    if (seconds <= 0) return;
    if (!emitting_ && living_ == 0) {
        playing_ = false;  // a one-shot effect that has run out
        return;
    }
    Age(seconds);
    ForgetMotion();
    // Without living particles there is nothing to move, and newborns start after this step
    // anyway.
    if (living_ > 0) steps_.push_back({seconds, settings.endSpeed, settings.gravity});
    Emission(seconds, settings, emitter);
    // A one-shot effect has finished once it has emitted everything and all has died.
    if (playing_ && !emitting_ && living_ == 0) playing_ = false;
}

}  // namespace qv
