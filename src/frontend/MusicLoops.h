#pragma once

#include <vector>

#include "engine/audio/MusicSynth.h"

namespace qv {

// The game's three music loops, written as short arrangements for the MusicSynth. Tempo and
// bars are fixed here, so each loop's length is known before it is rendered.
class MusicLoops {
public:
    static constexpr double menuBpm = 120.0, raceBpm = 140.0, resultsBpm = 128.0;
    static constexpr int menuBars = 8, raceBars = 8, resultsBars = 8;
    static constexpr double menuSeconds = MusicSynth::LoopSeconds(menuBpm, menuBars);
    static constexpr double raceSeconds = MusicSynth::LoopSeconds(raceBpm, raceBars);
    static constexpr double resultsSeconds = MusicSynth::LoopSeconds(resultsBpm, resultsBars);

    // Laid back, half-time, major sevenths: for browsing the menus.
    static std::vector<float> Menu();
    // Driving minor four-on-the-floor with a sixteenth-note arpeggio.
    static std::vector<float> Race();
    // Bright and warm, I-V-vi-IV: for the finish screen.
    static std::vector<float> Results();
};

}  // namespace qv
