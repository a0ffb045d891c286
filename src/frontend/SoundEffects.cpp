/*
 * Computes each sound effect as a vector of samples. A method sums oscillators and filtered noise,
 * shaped by envelopes, into a SynthBuffer, and the one-shots then pass through Finished for their
 * fades and peak level. The engine loop has an ending of its own, because a fade would be heard at
 * every repeat. Buffers, filters and noise sources are made inside each call with fixed arguments,
 * so no state is shared between effects.
 */
#include "frontend/SoundEffects.h"

#include <array>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"

namespace qv {

namespace {

// Seconds per sample. A frequency times dt is the part of a cycle covered in one sample, which is
// the unit of the running phases below.
constexpr double dt = 1.0 / Synth::sampleRate;
constexpr float effectPeak = 0.9f;  // headroom under full scale

// Every one-shot starts and ends at silence, whatever its shape, so none clicks.
std::vector<float> Finished(SynthBuffer& b, float peak = effectPeak) {
    // The fades come before Normalize, so the peak is measured on what remains after them; scaling
    // afterwards leaves the silent ends silent.
    b.FadeIn(0.001);
    b.FadeOut(0.02);
    b.Normalize(peak);
    return b.samples();
}

// One firing of a cylinder: a short resonant knock.
double FiringPulse(double t) {
    // The tau values are in seconds. At 160 firings a second the next pulse comes after 6.25 ms,
    // when the knock has all but gone (exp(-5.7)) and the thump is down to about 7 percent
    // (exp(-2.6)).
    constexpr double knockHz = 620.0, knockTau = 0.0011, thumpHz = 190.0, thumpTau = 0.0024;
    return 0.7 * std::sin(Synth::twoPi * knockHz * t) * std::exp(-t / knockTau) +
           std::sin(Synth::twoPi * thumpHz * t) * std::exp(-t / thumpTau);
}

// A bell-like partial series: bright at the strike, the upper partials dying first.
void AddChime(SynthBuffer& b, double start, double hz, double gain) {
    // The upper ratios are slightly off whole multiples, which makes the tone a bell and not an
    // organ pipe. Level and tau are matched to ratio by index.
    constexpr std::array<double, 4> ratio{1.0, 2.0, 3.01, 4.17};
    constexpr std::array<double, 4> level{1.0, 0.45, 0.25, 0.12};
    constexpr std::array<double, 4> tau{0.32, 0.16, 0.09, 0.05};
    const auto first = b.IndexOf(start);
    // The chime rings on to the end of the buffer, so the buffer's length and the final fade
    // decide where it stops.
    for (int64_t i = first; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = static_cast<double>(i - first) * dt;
        double v = 0;
        for (size_t p = 0; p < ratio.size(); ++p) {
            v += level[p] * std::sin(Synth::twoPi * hz * ratio[p] * t) * Synth::AttackDecay(t, 0.002, tau[p]);
        }
        b.Add(i, static_cast<float>(gain * v));
    }
}

// A brassy note: detuned saws whose filter opens at the start of the note.
void AddBrass(SynthBuffer& b, double start, double length, double midi, double gain) {
    const double hz = Synth::NoteHz(midi);
    SynthFilter filter;
    const auto first = b.IndexOf(start);
    // The extra 0.25 s leaves room for the 0.22 s release.
    const auto last = b.IndexOf(start + length + 0.25);
    // The second saw starts 0.3 of a cycle ahead, so the two do not begin in step. Tuned 0.3
    // percent up and down, a 440 Hz note gives 441.32 and 438.68 Hz, which beat about 2.6 times a
    // second.
    double pa = 0, pb = 0.3;
    for (int64_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) * dt;
        // The cutoff settles towards 900 Hz as the 3200 Hz part decays, with a wobble of 60 Hz
        // either way 5.5 times a second. The filter is set again for every sample because the
        // cutoff keeps moving.
        filter.Set(900.0 + 3200.0 * Synth::Decay(t, 0.12) + 60.0 * std::sin(Synth::twoPi * 5.5 * t), 0.9);
        pa += hz * 1.003 * dt;
        pb += hz * 0.997 * dt;
        const double raw = Synth::Saw(pa, hz * dt) + Synth::Saw(pb, hz * dt);
        const double env = Synth::AttackRelease(t, 0.02, length, 0.22);
        b.Add(i, static_cast<float>(gain * env * filter.Low(static_cast<float>(raw))));
    }
}

}  // namespace

std::vector<float> SoundEffects::EngineLoop() {
    // 160 firings a second at pitch 1; the four cylinders differ a little, which gives the
    // rumble. Everything repeats a whole number of times in the loop, and pulses and noise
    // wrap round its end, so it joins without a seam.
    constexpr double firingHz = 160.0, loopSeconds = engineLoopSeconds;
    // Four unequal firings make one pattern of 4 / 160 = 0.025 s, so the loop's length has to be a
    // multiple of that for the pattern to join at the seam.
    constexpr std::array<double, 4> cylinder{1.0, 0.8, 0.92, 0.74};
    SynthBuffer b(loopSeconds, true);
    const auto firings = static_cast<int>(firingHz * loopSeconds);
    // Each pulse lasts two firing periods, 12.5 ms, and so overlaps the next. By then the thump is
    // near half a percent (exp(-5.2)) and can be cut without a click.
    const auto pulseSamples = b.IndexOf(1.0 / firingHz) * 2;
    SynthNoise jitter(7);
    for (int f = 0; f < firings; ++f) {
        const double gain = cylinder[static_cast<size_t>(f % 4)] * (0.94 + 0.06 * jitter.Unit());
        const auto first = b.IndexOf(f / firingHz);
        for (int64_t i = 0; i < pulseSamples; ++i) b.Add(first + i, static_cast<float>(gain * FiringPulse(i * dt)));
    }
    SynthBuffer exhaust(loopSeconds, true);
    SynthNoise noise(11);
    SynthFilter low(900.0, 0.6);
    // Two passes settle the filter into the loop's steady state before the second is kept.
    std::vector<float> hiss(b.size());
    // The noise is drawn once and used by both passes. Fresh noise in the second pass would not
    // follow on from the state the first left in the filter, and the seam would be heard.
    for (float& h : hiss) h = noise.Next();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < b.size(); ++i) {
            // The hiss swings between 0.2 and 1.0 of its level once per firing, loudest as each
            // pulse starts.
            const double firingPhase = static_cast<double>(i) * dt * firingHz;
            const float v = low.Low(hiss[i]) * static_cast<float>(0.6 + 0.4 * std::cos(Synth::twoPi * firingPhase));
            if (pass == 1) exhaust.Add(static_cast<int64_t>(i), v);
        }
    }
    // Bringing both layers to known peaks first fixes their balance at 1 to 0.4, however loud they
    // came out. The sum is normalised again so that SoftClip works at a known level, and once more
    // at the end because clipping and removing the offset both move the peak.
    b.Normalize(1.0f);
    exhaust.Normalize(0.4f);
    b.Mix(exhaust, 1.0f);
    b.Normalize(1.0f);
    b.SoftClip(1.2f);
    b.RemoveDc();  // the knocks all push one way
    b.Normalize(0.8f);
    return b.samples();
}

std::vector<float> SoundEffects::ButtonClick() {
    SynthBuffer b(buttonClickSeconds, false);
    SynthNoise noise(3);
    SynthFilter band(3500.0, 1.2);
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        // The 1750 Hz part dies in about half the time of the 880 Hz part, so the click seems to
        // drop in pitch.
        const double tone = 0.8 * std::sin(Synth::twoPi * 1750.0 * t) * Synth::Decay(t, 0.007) +
                            0.4 * std::sin(Synth::twoPi * 880.0 * t) * Synth::Decay(t, 0.015);
        const double tick = band.Band(noise.Next()) * Synth::Decay(t, 0.0015);
        b.Add(i, static_cast<float>(tone + 0.9 * tick));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::ErrorClick() {
    // Two falling buzzes: "nuh-uh".
    constexpr std::array<double, 2> start{0.0, 0.12}, hz{233.0, 174.6};
    constexpr double blip = 0.1;
    SynthBuffer b(errorClickSeconds, false);
    for (size_t n = 0; n < start.size(); ++n) {
        // Filter and phase are made anew for each buzz, so the second does not inherit the first
        // one's state. The first lasts 0.1 + 0.03 s and the second starts at 0.12 s, so they
        // overlap by 10 ms and are summed.
        SynthFilter low(1800.0, 0.8);
        const auto first = b.IndexOf(start[n]);
        double phase = 0;
        for (int64_t i = 0; i < b.IndexOf(blip + 0.03); ++i) {
            const double t = i * dt;
            phase += hz[n] * dt;
            const double env = Synth::AttackRelease(t, 0.004, blip, 0.03);
            b.Add(first + i, static_cast<float>(env * low.Low(static_cast<float>(Synth::Square(phase, hz[n] * dt)))));
        }
    }
    constexpr float buzzPeak = 0.55f;  // a square wave is loud for its peak; match the click
    return Finished(b, buzzPeak);
}

std::vector<float> SoundEffects::Boost() {
    // A whoosh: noise through a band that sweeps up, over a rising sub tone.
    constexpr double length = boostSeconds;
    SynthBuffer b(length, false);
    SynthNoise noise(5);
    SynthFilter band;
    double phase = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        band.Set(Synth::Glide(t, 350.0, 4200.0, 0.9), 1.6);
        const double env = Synth::AttackDecay(t, 0.18, 0.35);
        const double subHz = Synth::Glide(t, 70.0, 150.0, 0.8);
        // The phase is summed step by step because the pitch moves: multiplying the current
        // frequency by t would also shift the cycles already played and bend the glide.
        phase += subHz * dt;
        const double sub = 0.35 * Synth::Sine(phase) * Synth::AttackDecay(t, 0.05, 0.3);
        b.Add(i, static_cast<float>(env * 2.5 * band.Band(noise.Next()) + sub));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::PickUp() {
    SynthBuffer b(pickUpSeconds, false);
    AddChime(b, 0.0, Synth::NoteHz(88), 0.7);   // E6
    // The second note, a fifth higher, enters after 75 ms while the first still rings, so the two
    // blend.
    AddChime(b, 0.075, Synth::NoteHz(95), 0.8);  // B6
    return Finished(b);
}

std::vector<float> SoundEffects::Jump() {
    SynthBuffer b(jumpSeconds, false);
    SynthNoise noise(9);
    SynthFilter high(2500.0, 0.7);
    double phase = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        // The pitch rises from 170 to 760 Hz over 0.3 s, with the phase summed as in Boost.
        phase += Synth::Glide(t, 170.0, 760.0, 0.3) * dt;
        const double tone = Synth::Triangle(phase) * Synth::AttackDecay(t, 0.01, 0.14);
        const double air = 0.5 * high.High(noise.Next()) * Synth::AttackDecay(t, 0.05, 0.12);
        b.Add(i, static_cast<float>(tone + air));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::Landing() {
    // A heavy thud: a falling body tone, a burst of low noise and a short crunch on top.
    SynthBuffer b(landingSeconds, false);
    SynthNoise noise(13);
    SynthFilter low(380.0, 0.7), crunch(1500.0, 1.5);
    double phase = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        phase += Synth::Glide(t, 115.0, 38.0, 0.16) * dt;
        const double body = Synth::Sine(phase) * Synth::AttackDecay(t, 0.002, 0.11);
        // One noise value feeds both filters, so the burst and the crunch come from the same hit.
        // Calling Next() for each would advance the sequence twice per sample.
        const float n = noise.Next();
        const double burst = 1.4 * low.Low(n) * Synth::Decay(t, 0.045);
        const double grit = 0.5 * crunch.Band(n) * Synth::Decay(t, 0.018);
        b.Add(i, static_cast<float>(body + burst + grit));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::Explosion() {
    constexpr double length = explosionSeconds;
    SynthBuffer b(length, false);
    SynthNoise noise(17), crackle(19);
    SynthFilter blast, rumble(110.0, 0.8), debrisBand(2500.0, 1.2);
    double phase = 0, debris = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        // The cutoff falls towards 250 Hz as its 7000 Hz part decays, so the blast starts bright
        // and turns dull.
        blast.Set(250.0 + 7000.0 * Synth::Decay(t, 0.12), 0.7);
        const float n = noise.Next();
        const double burst = blast.Low(n) * Synth::AttackDecay(t, 0.004, 0.45);
        const double low = 3.0 * rumble.Low(n) * Synth::AttackDecay(t, 0.02, 0.8);
        phase += Synth::Glide(t, 60.0, 32.0, 1.2) * dt;
        const double boom = 0.6 * Synth::Sine(phase) * Synth::AttackDecay(t, 0.006, 0.55);
        // Debris: short crackles, sparser as the blast dies.
        if (crackle.Unit() < 0.0015 * Synth::Decay(t, 0.7)) debris = 0.3 + 0.7 * crackle.Unit();
        // A crackle halves in about 99 samples. A new one replaces the level that is left instead
        // of adding to it, so debris cannot build up.
        debris *= 0.993;
        b.Add(i, static_cast<float>(burst + low + boom + 1.5 * debris * debrisBand.Band(n)));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::SlowMotion() {
    // Time winding down: a chord of saws and a whoosh, all falling together, the filter closing.
    constexpr double length = slowMotionSeconds;
    // Root, fifth and octave. All three follow the same falling frequency, so the chord keeps its
    // shape: while the root goes from 660 to 70 Hz, the octave goes from 1320 to 140.
    constexpr std::array<double, 3> ratio{1.0, 1.5, 2.0};
    SynthBuffer b(length, false);
    SynthNoise noise(23);
    SynthFilter low, band;
    // Spread starting phases keep the three saws from jumping together on the first cycles.
    std::array<double, 3> phase{0, 0.33, 0.66};
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        const double hz = Synth::Glide(t, 660.0, 70.0, length);
        low.Set(Synth::Glide(t, 6000.0, 250.0, length), 1.1);
        band.Set(Synth::Glide(t, 3000.0, 200.0, length), 1.4);
        double chord = 0;
        for (size_t v = 0; v < ratio.size(); ++v) {
            phase[v] += hz * ratio[v] * dt;
            chord += Synth::Saw(phase[v], hz * ratio[v] * dt);
        }
        // The release takes up the last 0.5 s of the sound, so the length has to stay above that.
        const double env = Synth::AttackRelease(t, 0.04, length - 0.5, 0.5);
        b.Add(i, static_cast<float>(env * (0.5 * low.Low(static_cast<float>(chord)) + 1.2 * band.Band(noise.Next()))));
    }
    return Finished(b);
}

std::vector<float> SoundEffects::Finish() {
    // Rising G-C-E, then a held C major chord.
    SynthBuffer b(finishSeconds, false);
    constexpr double step = 0.15;
    // The short notes start every 0.15 s but have a 0.22 s release, so each runs into the next.
    // The gains set only the balance between parts, as Finished scales the sum; the four chord
    // notes are lower because they sound together.
    AddBrass(b, 0.0 * step, 0.12, 67, 0.5);
    AddBrass(b, 1.0 * step, 0.12, 72, 0.5);
    AddBrass(b, 2.0 * step, 0.12, 76, 0.5);
    for (double midi : {72.0, 76.0, 79.0, 84.0}) AddBrass(b, 3.0 * step, 1.35, midi, 0.35);
    AddChime(b, 3.0 * step, Synth::NoteHz(96), 0.25);
    return Finished(b);
}

std::vector<float> SoundEffects::TyreScreech() {
    constexpr double length = tyreScreechSeconds;
    SynthBuffer b(length, false);
    SynthNoise noise(29), wobble(31);
    SynthFilter band(2600.0, 3.0);
    double phase = 0, drift = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(b.size()); ++i) {
        const double t = i * dt;
        // The weights add up to 1, so the drift stays within the range of the noise however long
        // the sound runs.
        drift = 0.999 * drift + 0.001 * wobble.Next();  // slow random pitch wander
        // Around 1650 Hz the pitch swings by 90 Hz 23 times a second, with the drift on top.
        phase += (1650.0 + 90.0 * std::sin(Synth::twoPi * 23.0 * t) + 4000.0 * drift) * dt;
        const double env = Synth::AttackRelease(t, 0.03, length - 0.35, 0.35);
        // The overtone uses double the same phase, so it stays exactly an octave above the squeal
        // through every wobble.
        const double squeal = 0.5 * Synth::Sine(phase) + 0.15 * Synth::Sine(2.0 * phase);
        b.Add(i, static_cast<float>(env * (squeal + 1.5 * band.Band(noise.Next()))));
    }
    return Finished(b);
}

}  // namespace qv
