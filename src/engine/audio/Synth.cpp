/*
 * Computes envelopes and oscillators as stateless functions, so callers keep their own time and
 * phase. Saw and Square correct a plain waveform with PolyBlep, which rounds the samples beside
 * each jump to reduce aliasing.
 */
#include "engine/audio/Synth.h"

#include <algorithm>

namespace qv {

double Synth::AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double Synth::AttackRelease(double t, double attack, double length, double release) {
    if (t < 0) return 0.0;
    const double rise = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
    if (t <= length) return rise;
    // A note shorter than its attack releases from the level it reached: length 0.1 with attack
    // 0.3 starts from a third, without a jump.
    const double levelAtRelease = attack > 0 ? std::min(length / attack, 1.0) : 1.0;
    return levelAtRelease * std::max(0.0, 1.0 - (t - length) / release);
}

double Synth::Glide(double t, double from, double to, double seconds) {
    const double f = std::clamp(t / seconds, 0.0, 1.0);
    // Equal times give equal ratios: 100 to 400 passes 200 halfway. Both ends must be nonzero and
    // of the same sign.
    return from * std::pow(to / from, f);
}

double Synth::Triangle(double phase) {
    const double p = Wrap(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// Expects a wrapped phase and is nonzero only within one step of the wrap. At phase 0 it gives -1,
// which moves the saw from -1 to 0, the middle of its jump.
double Synth::PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Synth::Saw(double phase, double step) {
    const double p = Wrap(phase);
    return 2.0 * p - 1.0 - PolyBlep(p, step);
}

double Synth::Square(double phase, double step) {
    const double p = Wrap(phase);
    double v = p < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(p, step);
    // The drop at half a cycle is handled by shifting the phase, and subtracted because the jump
    // goes down.
    v -= PolyBlep(Wrap(p + 0.5), step);
    return v;
}

}  // namespace qv
