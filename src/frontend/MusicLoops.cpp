/*
 * Composes three eight-bar loops as sample buffers. Each method lays a chord table over its bars,
 * adds pad, arpeggio, bass and drums to a MusicSynth by beat position, and lets Mixdown render
 * them with the loop's own levels and echo. Positions are counted in beats, four to a bar, so
 * tempo enters only through the synth's constructor.
 */
#include "frontend/MusicLoops.h"

#include <array>
#include <vector>

#include "engine/audio/MusicSynth.h"

namespace qv {

namespace {

// One bar's harmony: the bass root and the chord tones, low to high.
struct Chord {
    // Notes are MIDI numbers: 12 is an octave and 60 is middle C.
    int root;
    std::vector<int> tones;
};

// Up and down the chord, an octave above its voicing.
void Arpeggio(MusicSynth& m, double bar, const Chord& c, double step, std::span<const int> order, int octave,
              float gain, bool pluck) {
    // The order and step together should fill one bar: eight notes at 0.5 or sixteen at 0.25 both
    // make four beats.
    for (size_t n = 0; n < order.size(); ++n) {
        const int i = order[n];
        // An index past the last tone wraps round and climbs an octave. With tones 57, 60, 64 and
        // octave 1, index 3 is the first tone at 57 + 12 * 2 = 81. The chord must have at least
        // one tone.
        const int midi = c.tones[static_cast<size_t>(i) % c.tones.size()] +
                         12 * (octave + i / static_cast<int>(c.tones.size()));
        const double beat = bar * 4.0 + static_cast<double>(n) * step;
        if (pluck) m.Lead(beat, step * 0.8, midi, gain);
        else m.Keys(beat, step * 0.9, midi, gain * (n % 2 == 0 ? 1.0f : 0.8f));
    }
}

}  // namespace

std::vector<float> MusicLoops::Menu() {
    // The last bar's G bass leads back to the C of the first, so the repeat sounds like a cadence.
    const std::array<Chord, 8> bars{{{36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}},
                                     {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}},
                                     {40, {52, 55, 59, 62}}, {33, {57, 60, 64, 67}},
                                     {38, {50, 53, 57, 60}}, {43, {55, 60, 62, 65}}}};
    constexpr std::array<int, 8> order{0, 1, 2, 3, 4, 3, 2, 1};
    // The chord table and the synth's length have to agree, or bars would stay empty or notes fall
    // past the end.
    static_assert(bars.size() == menuBars);
    MusicSynth m(menuBpm, menuBars);
    for (size_t b = 0; b < bars.size(); ++b) {
        const double bar = static_cast<double>(b), at = bar * 4.0;
        const Chord& c = bars[b];
        m.Pad(at, 3.8, c.tones, 0.8f);
        Arpeggio(m, bar, c, 0.5, order, 1, 0.5f, false);
        m.Bass(at, 1.5, c.root, 1.0f);
        m.Bass(at + 2.5, 1.0, c.root, 0.8f);
        m.Bass(at + 3.5, 0.45, c.root + 12, 0.6f);
        m.Kick(at, 1.0f);
        m.Kick(at + 2.5, 0.7f);
        m.Snare(at + 2.0, 0.55f);
        for (int e = 0; e < 8; ++e) m.Hat(at + e * 0.5, e % 2 == 0 ? 0.35f : 0.2f, b % 2 == 1 && e == 7);
    }
    return m.Mixdown({.drums = 0.55f, .bass = 0.55f, .pad = 0.4f, .keys = 0.5f,
                                       .echoBeats = 0.75, .echoFeedback = 0.4f, .echoWet = 0.45f});
}

std::vector<float> MusicLoops::Race() {
    const std::array<Chord, 8> bars{{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {36, {55, 60, 64}},
                                     {43, {55, 59, 62}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                                     {36, {55, 60, 64}}, {40, {56, 59, 64}}}};
    constexpr std::array<int, 16> order{0, 2, 1, 2, 3, 2, 1, 2, 0, 2, 1, 2, 4, 3, 2, 1};
    // Semitones added to the root on each eighth: the third and seventh jump an octave, 45 to 57
    // in the first bar.
    constexpr std::array<int, 8> bassOctaves{0, 0, 12, 0, 0, 0, 12, 0};
    static_assert(bars.size() == raceBars);
    MusicSynth m(raceBpm, raceBars);
    for (size_t b = 0; b < bars.size(); ++b) {
        const double bar = static_cast<double>(b), at = bar * 4.0;
        const Chord& c = bars[b];
        m.Pad(at, 3.9, c.tones, 0.7f);
        Arpeggio(m, bar, c, 0.25, order, 1, 0.45f, true);
        for (int e = 0; e < 8; ++e) m.Bass(at + e * 0.5, 0.4, c.root + bassOctaves[e], e % 2 == 0 ? 1.0f : 0.8f);
        for (int q = 0; q < 4; ++q) m.Kick(at + q, 1.0f);
        m.Snare(at + 1.0, 0.8f);
        m.Snare(at + 3.0, 0.8f);
        // Sixteenths in groups of four: 0.3 on the beat, 0.45 halfway to the next, 0.18 on the two
        // between. The accent thus falls between the kicks.
        for (int s = 0; s < 16; ++s) m.Hat(at + s * 0.25, s % 4 == 2 ? 0.45f : (s % 2 == 0 ? 0.3f : 0.18f), s % 4 == 2);
    }
    // A snare run into the top of the loop.
    for (int s = 0; s < 4; ++s) m.Snare(7 * 4.0 + 3.0 + s * 0.25, 0.35f + 0.1f * static_cast<float>(s));
    // Of the three mixes only this one sets duck; its kick sounds on every beat.
    return m.Mixdown({.drums = 0.7f, .bass = 0.6f, .pad = 0.3f, .keys = 0.35f,
                                       .echoBeats = 0.75, .echoFeedback = 0.3f, .echoWet = 0.3f, .duck = 0.6f});
}

std::vector<float> MusicLoops::Results() {
    // The last bar's A chord has 67 on top where the earlier ones have 69; that seventh pulls back
    // to the D of the first bar.
    const std::array<Chord, 8> bars{{{38, {62, 66, 69}}, {33, {61, 64, 69}}, {35, {62, 66, 71}},
                                     {31, {62, 67, 71}}, {38, {62, 66, 69}}, {33, {61, 64, 69}},
                                     {31, {62, 67, 71}}, {33, {61, 64, 67}}}};
    constexpr std::array<int, 8> order{0, 1, 2, 3, 2, 1, 2, 4};
    static_assert(bars.size() == resultsBars);
    MusicSynth m(resultsBpm, resultsBars);
    for (size_t b = 0; b < bars.size(); ++b) {
        const double bar = static_cast<double>(b), at = bar * 4.0;
        const Chord& c = bars[b];
        m.Pad(at, 3.8, c.tones, 0.8f);
        Arpeggio(m, bar, c, 0.5, order, 1, 0.5f, false);
        // The third beat takes the fifth, seven semitones above the root: 38 becomes 45 in the
        // first bar.
        for (int q = 0; q < 4; ++q) m.Bass(at + q, 0.8, q == 2 ? c.root + 7 : c.root, q == 0 ? 1.0f : 0.75f);
        m.Kick(at, 1.0f);
        m.Kick(at + 2.0, 0.85f);
        m.Snare(at + 1.0, 0.6f);
        m.Snare(at + 3.0, 0.6f);
        for (int e = 0; e < 8; ++e) m.Hat(at + e * 0.5, e % 2 == 1 ? 0.4f : 0.22f, e == 7);
    }
    return m.Mixdown({.drums = 0.6f, .bass = 0.55f, .pad = 0.45f, .keys = 0.5f,
                                       .echoBeats = 0.5, .echoFeedback = 0.35f, .echoWet = 0.35f});
}

}  // namespace qv
