#pragma once

namespace qv {

class SaveState;

// The ranges the settings of the record can take: the settings screen's sliders and buttons
// offer exactly these. A stored record from elsewhere (edited, damaged, or from a build with
// other ranges) may hold anything; Normalise brings each setting to the nearest value the
// game offers, with a warning, so every screen that shows it still works.
class SettingsRanges {
public:
    // Mixer levels in decibels: the left end is silence, the right end the mixer's full level.
    static constexpr float volumeMin = -80.0f;
    static constexpr float volumeMax = 0.0f;
    static constexpr float accSensitivityMin = 1.0f;
    static constexpr float accSensitivityMax = 10.0f;
    static constexpr int qualityMin = 0;
    static constexpr int qualityMax = 4;
    static constexpr int controlTypeMin = 0;  // tilt
    static constexpr int controlTypeMax = 1;  // touch

    // True when something had to change.
    static bool Normalise(SaveState& state);
};

}  // namespace qv
