/*
 * Renders notes sample by sample into four circular part buffers and mixes them into one loop.
 * Each voice turns its beat into a first sample, then adds oscillators or noise shaped by filters
 * and envelopes, so overlapping notes sum. Mixdown comes last and once: it echoes, ducks and
 * rescales the part buffers in place, so a second call would process them again.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthFilter.h"

namespace qv {

namespace {
constexpr double dt = 1.0 / Synth::sampleRate;
constexpr float musicPeak = 0.85f;
}  // namespace

// The other parts take their length from drums_, which is declared first and so is built first;
// that gives all four the same sample count. At 120 bpm, 4 bars of 4 beats last 4 * 4 * 60 / 120 =
// 8 s, or 352800 samples.
MusicSynth::MusicSynth(double bpm, int bars, int beatsPerBar)
    : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar),
      drums_(LoopSeconds(bpm, bars, beatsPerBar), true), bass_(drums_.seconds(), true),
      pad_(drums_.seconds(), true), keys_(drums_.seconds(), true), noise_(101) {}

void MusicSynth::Kick(double beat, float gain) {
    const auto first = drums_.IndexOf(Seconds(beat));
    SynthFilter click(3000.0, 0.7);
    double phase = 0;
    for (int64_t i = 0; i < drums_.IndexOf(0.45); ++i) {
        const double t = i * dt;
        // The pitch falls from 166 Hz towards 46 Hz, passing about 90 Hz after 0.03 s. Because the
        // frequency changes, the phase is summed step by step; multiplying the current frequency
        // by t would bend the pitch wrongly.
        phase += (46.0 + 120.0 * Synth::Decay(t, 0.03)) * dt;
        const double body = Synth::Sine(phase) * Synth::AttackDecay(t, 0.001, 0.2);
        const double tick = 0.3 * click.Low(noise_.Next()) * Synth::Decay(t, 0.003);
        drums_.Add(first + i, static_cast<float>(gain * (body + tick)));
    }
}

void MusicSynth::Snare(double beat, float gain) {
    const auto first = drums_.IndexOf(Seconds(beat));
    SynthFilter band(1900.0, 0.8), high(6000.0, 0.7);
    for (int64_t i = 0; i < drums_.IndexOf(0.35); ++i) {
        const double t = i * dt;
        const float n = noise_.Next();
        const double tone = 0.6 * std::sin(Synth::twoPi * 190.0 * t) * Synth::Decay(t, 0.05);
        // The middle band fades faster than the high one, so the tail of the rattle grows thinner
        // and brighter.
        const double rattle = 1.4 * band.Band(n) * Synth::Decay(t, 0.1) + 0.4 * high.High(n) * Synth::Decay(t, 0.14);
        drums_.Add(first + i, static_cast<float>(gain * (tone + rattle)));
    }
}

void MusicSynth::Hat(double beat, float gain, bool open) {
    const auto first = drums_.IndexOf(Seconds(beat));
    const double tau = open ? 0.09 : 0.022;
    // A band, not a plain high-pass: the top octave of white noise only adds hiss.
    SynthFilter band(8500.0, 1.1);
    // Six time constants bring the decay down to about 0.25 percent, so the cut is inaudible:
    // 0.132 s for a closed hat, 0.54 s for an open one.
    for (int64_t i = 0; i < drums_.IndexOf(tau * 6.0); ++i) {
        const double t = i * dt;
        drums_.Add(first + i, static_cast<float>(gain * band.Band(noise_.Next()) * Synth::Decay(t, tau)));
    }
}

void MusicSynth::Bass(double beat, double length, int midi, float gain) {
    const double hz = Synth::NoteHz(midi), seconds = Seconds(length);
    const auto first = bass_.IndexOf(Seconds(beat));
    SynthFilter low;
    double phase = 0;
    // Runs 0.08 s past the note, a little more than the 0.07 s release, so the envelope has
    // reached zero before the loop stops.
    for (int64_t i = 0; i < bass_.IndexOf(seconds + 0.08); ++i) {
        const double t = i * dt;
        phase += hz * dt;
        // The cutoff is set anew for each sample: it opens at 1120 Hz and sinks towards 220 Hz,
        // which gives the note its pluck.
        low.Set(220.0 + 900.0 * Synth::Decay(t, 0.09), 1.1);
        const double raw = 0.6 * Synth::Saw(phase, hz * dt) + Synth::Sine(phase);
        const double env = Synth::AttackRelease(t, 0.004, seconds, 0.07);
        bass_.Add(first + i, static_cast<float>(gain * env * low.Low(static_cast<float>(raw))));
    }
}

void MusicSynth::Pad(double beat, double length, std::span<const int> chord, float gain) {
    const double seconds = Seconds(length), release = 0.8;
    const auto first = pad_.IndexOf(Seconds(beat));
    // Dividing by the square root of the note count keeps chords of different sizes about equally
    // loud: four notes get half the gain each. The lower bound of 1 avoids dividing by zero for an
    // empty chord, which adds nothing.
    const float voiceGain = gain / std::sqrt(static_cast<float>(std::max<size_t>(chord.size(), 1)));
    for (int midi : chord) {
        const double hz = Synth::NoteHz(midi);
        // Each note has its own filter, since a filter carries state from sample to sample.
        SynthFilter low(1300.0, 0.7);
        double pa = 0, pb = 0.5;
        for (int64_t i = 0; i < pad_.IndexOf(seconds + release); ++i) {
            const double t = i * dt;
            // The two saws are detuned by 0.35 percent up and down and start half a cycle apart.
            // At 440 Hz they lie about 3 Hz apart, which is heard as a slow shimmer.
            pa += hz * 1.0035 * dt;
            pb += hz * 0.9965 * dt;
            const double raw = Synth::Saw(pa, hz * dt) + Synth::Saw(pb, hz * dt);
            const double env = Synth::AttackRelease(t, 0.3, seconds, release);
            pad_.Add(first + i, static_cast<float>(voiceGain * env * low.Low(static_cast<float>(raw))));
        }
    }
}

void MusicSynth::Keys(double beat, double length, int midi, float gain) {
    const double hz = Synth::NoteHz(midi), seconds = Seconds(length), release = 0.25;
    const auto first = keys_.IndexOf(Seconds(beat));
    for (int64_t i = 0; i < keys_.IndexOf(seconds + release); ++i) {
        const double t = i * dt;
        const double index = 0.3 + 1.6 * Synth::Decay(t, 0.25);  // brighter at the strike
        // The modulator runs at the carrier's own frequency, so the sidebands fall on harmonics of
        // the note and it stays in tune.
        const double tone = std::sin(Synth::twoPi * hz * t + index * std::sin(Synth::twoPi * hz * t));
        // The cap holds the overtone well below half the sample rate, where it would alias: a 2000
        // Hz note gets 12000 Hz, not 14000.
        const double tine = 0.12 * std::sin(Synth::twoPi * std::min(hz * 7.0, 12000.0) * t) * Synth::Decay(t, 0.02);
        // The first envelope shapes the strike and its fade; the second, with no attack, stays at
        // 1 until the note's length and then takes the rest to zero.
        const double env = Synth::AttackDecay(t, 0.003, 0.9) * Synth::AttackRelease(t, 0.0, seconds, release);
        keys_.Add(first + i, static_cast<float>(gain * env * (tone + tine)));
    }
}

// Writes into keys_, so leads share the keys' echo and mix level.
void MusicSynth::Lead(double beat, double length, int midi, float gain) {
    const double hz = Synth::NoteHz(midi), seconds = Seconds(length), release = 0.12;
    const auto first = keys_.IndexOf(Seconds(beat));
    SynthFilter low;
    double phase = 0;
    for (int64_t i = 0; i < keys_.IndexOf(seconds + release); ++i) {
        const double t = i * dt;
        phase += hz * dt;
        low.Set(700.0 + 4200.0 * Synth::Decay(t, 0.08), 1.3);
        const double raw = Synth::Saw(phase, hz * dt) + 0.4 * Synth::Square(phase, hz * dt);
        const double env = Synth::AttackDecay(t, 0.002, 0.25) * Synth::AttackRelease(t, 0.0, seconds, release);
        keys_.Add(first + i, static_cast<float>(gain * env * low.Low(static_cast<float>(raw))));
    }
}

void MusicSynth::DuckPad(float depth) {
    const double beatSeconds = Seconds(1.0);
    for (size_t i = 0; i < pad_.size(); ++i) {
        const double sinceBeat = std::fmod(static_cast<double>(i) * dt, beatSeconds);
        const double dip = depth * std::exp(-sinceBeat / (0.3 * beatSeconds));
        // Adding minus dip times the sample scales it by 1 - dip. With a depth of 0.5 the pad is
        // at half level on the beat and at about 0.82 after 0.3 of a beat.
        pad_.Add(static_cast<int64_t>(i), static_cast<float>(-dip * pad_.At(static_cast<int64_t>(i))));
    }
}

std::vector<float> MusicSynth::Mixdown(const MusicMix& mix) {
    // The echo goes in before the parts are normalised, so its peaks count towards the part's full
    // scale.
    keys_.Echo(Seconds(mix.echoBeats), mix.echoFeedback, mix.echoWet);
    if (mix.duck > 0) DuckPad(mix.duck);
    SynthBuffer out(seconds(), true);
    const std::pair<SynthBuffer*, float> parts[] = {
        {&drums_, mix.drums}, {&bass_, mix.bass}, {&pad_, mix.pad}, {&keys_, mix.keys}};
    for (auto [part, level] : parts) {
        // Makes a part's level independent of how many notes it holds or how loud they are; a
        // silent part stays silent.
        part->Normalize(1.0f);
        out.Mix(*part, level);
    }
    // The offset goes first, as it would make the soft clip bend one side of the wave more than
    // the other.
    out.RemoveDc();
    out.Normalize(1.0f);
    // The peak is 1 on entry and stays 1, while quieter samples are lifted: 0.5 becomes about
    // 0.66. The last step then sets the peak to musicPeak.
    out.SoftClip(1.3f);
    out.Normalize(musicPeak);
    return out.samples();
}

}  // namespace qv
