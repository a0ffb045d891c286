/*
 * Brings five settings of a record into range in place, logging one warning for each value it
 * replaces. Normalise passes them one by one to the matching Fit overload, which returns whether
 * it wrote anything, and joins the answers.
 */
#include "state/SettingsRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "state/SaveState.h"

namespace qv {

namespace {

std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void Warn(const char* field, const std::string& was, const std::string& now) {
    Log::Warning(std::string("the stored setting ") + field + " was " + was + ", outside what the game offers; " +
                 now + " is used instead");
}

// A value that is not a number has no nearest valid value, so it takes the record's default.
bool Fit(const char* field, float& value, float low, float high, float fallback) {
    // The test for NaN comes first because clamping cannot order a NaN. A volume of -100 becomes
    // -80, and infinity becomes the upper limit.
    const float fitted = std::isnan(value) ? fallback : std::clamp(value, low, high);
    // NaN compares unequal to everything, so it never leaves here as unchanged.
    if (fitted == value) return false;
    Warn(field, std::isnan(value) ? "not a number" : Shown(value), Shown(fitted));
    value = fitted;
    return true;
}

bool Fit(const char* field, int& value, int low, int high) {
    const int fitted = std::clamp(value, low, high);
    if (fitted == value) return false;
    Warn(field, std::to_string(value), std::to_string(fitted));
    value = fitted;
    return true;
}

}  // namespace

bool SettingsRanges::Normalise(SaveState& state) {
    const SaveState defaults;
    bool changed = Fit("volume", state.volume, volumeMin, volumeMax, defaults.volume);
    // The |= operator does not short-circuit, so later settings are still fitted after an earlier
    // one has changed.
    changed |= Fit("musicVol", state.musicVol, volumeMin, volumeMax, defaults.musicVol);
    changed |= Fit("accSensitivity", state.accSensitivity, accSensitivityMin, accSensitivityMax,
                   defaults.accSensitivity);
    changed |= Fit("qualityLev", state.qualityLev, qualityMin, qualityMax);
    changed |= Fit("mobileControlType", state.mobileControlType, controlTypeMin, controlTypeMax);
    return changed;
}

}  // namespace qv
