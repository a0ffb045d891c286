#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/audio/SynthNoise.h"

namespace qv {

// Levels and effects of a music mixdown. Each part is first brought to full scale, so the
// levels are the parts' balance.
struct MusicMix {
    float drums = 0.7f;
    float bass = 0.6f;
    float pad = 0.35f;
    float keys = 0.45f;
    double echoBeats = 0.75;     // the keys' echo, in beats
    float echoFeedback = 0.35f;
    float echoWet = 0.35f;
    float duck = 0.0f;           // how far the pad dips on each beat (0 none, 1 silent)
};

// A tiny sequencer with four parts (drums, bass, pad, keys) over a whole number of bars.
// Positions and lengths are in beats. Every part is circular, so notes that ring past the
// end of the loop sound again at its start and the loop has no seam.
class MusicSynth {
public:
    MusicSynth(double bpm, int bars, int beatsPerBar = 4);

    // How long a loop of that tempo and size lasts, known before anything is rendered.
    static constexpr double LoopSeconds(double bpm, int bars, int beatsPerBar = 4) {
        return bars * beatsPerBar * 60.0 / bpm;
    }

    double seconds() const { return drums_.seconds(); }
    double beats() const { return static_cast<double>(bars_ * beatsPerBar_); }

    void Kick(double beat, float gain);
    void Snare(double beat, float gain);
    void Hat(double beat, float gain, bool open = false);
    void Bass(double beat, double length, int midi, float gain);
    void Pad(double beat, double length, std::span<const int> chord, float gain);
    // A soft electric piano (two-operator FM).
    void Keys(double beat, double length, int midi, float gain);
    // A bright plucked saw for fast arpeggios.
    void Lead(double beat, double length, int midi, float gain);

    // The finished loop's samples.
    std::vector<float> Mixdown(const MusicMix& mix);

private:
    double Seconds(double beat) const { return beat * 60.0 / bpm_; }
    void DuckPad(float depth);

    double bpm_;
    int bars_;
    int beatsPerBar_;
    SynthBuffer drums_, bass_, pad_, keys_;
    SynthNoise noise_;
};

}  // namespace qv
