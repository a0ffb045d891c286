#pragma once

#include <cmath>
#include <numbers>

namespace qv {

// Small building blocks of the sound synthesis: note pitches, envelopes and band-limited
// oscillators. Phases run over [0, 1).
class Synth {
public:
    static constexpr double sampleRate = 44100.0;
    static constexpr double twoPi = 2.0 * std::numbers::pi;

    // Frequency of a MIDI note number (69 is A4, 440 Hz).
    static double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
    static double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
    // A linear rise over `attack` seconds followed by an exponential fall.
    static double AttackDecay(double t, double attack, double tau);
    // Level of a held note: attack, hold at full level until `length`, then release.
    static double AttackRelease(double t, double attack, double length, double release);
    // Exponential glide from `from` to `to` over `seconds`, then held.
    static double Glide(double t, double from, double to, double seconds);

    static double Sine(double phase) { return std::sin(twoPi * phase); }
    static double Triangle(double phase);
    // Band-limited saw and square (polyBLEP); `step` is the phase advance a sample.
    static double Saw(double phase, double step);
    static double Square(double phase, double step);

    static double Wrap(double phase) { return phase - std::floor(phase); }

private:
    static double PolyBlep(double phase, double step);
};

}  // namespace qv
