// quorvane-mix: plays a whole race headless through OpenAL Soft's loopback device, writes the
// final mix (what the speakers would get) as a WAV file and measures it.
//   quorvane-mix SCENE OUT.wav [SEED]
// Prints the peak, the samples at full scale, the loudest half second and where they fall.
// Exits 0 when no sample reaches full scale, 1 when some do, 2 when it cannot run.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "frontend/SoundBank.h"
#include "scenes/GameSession.h"

namespace {

constexpr int kRate = 44100;
constexpr double kMaxRaceSeconds = 400;        // of game time: a race is about two minutes
constexpr float kFullScale = 32767.0f / 32768.0f;  // the top code of 16-bit output
constexpr double kWindowSeconds = 0.5;

double Db(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }

// The mix must not depend on how fast the workers render, so every sound is made first.
bool WaitForSounds() {
    for (int i = 0; i < 3000; ++i) {
        const auto& clips = qv::SoundBank::Shared().clips();
        if (std::all_of(clips.begin(), clips.end(), [](const auto& c) { return c->rendered(); })) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<float> PlayRace(qv::GameSession& session) {
    std::vector<float> mix;
    double owed = 0;  // frames of sound the game's clock has moved past
    const auto limit = static_cast<int64_t>(kMaxRaceSeconds / session.fixedStep());
    for (int64_t f = 0; f < limit && !session.runFinished(); ++f) {
        session.Frames(1);
        owed += session.fixedStep() * kRate;
        const auto frames = static_cast<int>(owed);
        owed -= frames;
        session.systems().audio.RenderMix(frames, mix);
    }
    return mix;
}

void Report(const std::vector<float>& mix) {
    float peak = 0;
    size_t peakAt = 0, atFullScale = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        const float a = std::abs(mix[i]);
        if (a >= kFullScale) ++atFullScale;
        if (a > peak) peak = a, peakAt = i;
    }
    const auto window = static_cast<size_t>(kWindowSeconds * kRate) * 2;
    double loudest = 0;
    size_t loudestAt = 0;
    for (size_t at = 0; at + window <= mix.size(); at += window / 2) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += static_cast<double>(mix[i]) * mix[i];
        const double rms = std::sqrt(sum / static_cast<double>(window));
        if (rms > loudest) loudest = rms, loudestAt = at;
    }
    const double seconds = static_cast<double>(mix.size()) / 2 / kRate;
    std::printf("mix: %.1f s; peak %.2f dBFS at %.2f s; %zu samples at full scale; loudest half second %.1f dBFS RMS at %.1f s\n",
                seconds, Db(peak), static_cast<double>(peakAt / 2) / kRate, atFullScale, Db(loudest),
                static_cast<double>(loudestAt / 2) / kRate);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SCENE OUT.wav [SEED]\n", argv[0]);
        return 2;
    }
    const int scene = std::atoi(argv[1]);
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    qv::GameSession session({.seed = seed, .autoplay = true, .audio = qv::AudioOutput::Loopback});
    if (!session.ok() || !session.systems().audio.hasDevice()) {
        std::fprintf(stderr, "quorvane-mix: %s\n", session.ok() ? "OpenAL Soft's loopback device would not open" : session.error().c_str());
        return 2;
    }
    if (!WaitForSounds() || !session.Load(scene)) {
        std::fprintf(stderr, "quorvane-mix: cannot make the sounds or load scene %d\n", scene);
        return 2;
    }
    const std::vector<float> mix = PlayRace(session);
    std::string error;
    if (!qv::WavWriter::WriteSamples(mix, 2, kRate, argv[2], &error)) {
        std::fprintf(stderr, "quorvane-mix: %s\n", error.c_str());
        return 2;
    }
    Report(mix);
    const bool clean = std::none_of(mix.begin(), mix.end(), [](float s) { return std::abs(s) >= kFullScale; });
    return clean ? 0 : 1;
}
