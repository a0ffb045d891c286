/*
 * Set turns a cutoff and a Q into gains, and Process runs each sample through them with two state
 * values carried from call to call.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

namespace qv {

void SynthFilter::Set(double cutoffHz, double q) {
    // Keep the cutoff below Nyquist; tan() runs away close to it.
    const double fc = std::clamp(cutoffHz, 10.0, Synth::sampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * fc / Synth::sampleRate);
    // The floor on q keeps the division finite and limits the damping k_ to 20; a higher q damps
    // less and rings more.
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

SynthFilter::Output SynthFilter::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Each call moves the state on by one sample, so calling Low and then High for the same input
    // would feed it in twice.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

}  // namespace qv
