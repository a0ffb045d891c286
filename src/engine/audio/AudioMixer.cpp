#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace qv {

AudioMixer::AudioMixer() {
    // The stored sound level comes back as "soundVol" and the settings slider sets "sfxVol":
    // both are the sound-effects level, so muting effects never mutes the music.
    groups_.push_back({std::string(masterGroup), {}, -1});
    groups_.push_back({std::string(sfxGroup), {"soundVol", "sfxVol"}, 0});
    groups_.push_back({std::string(musicGroup), {"musicVol"}, 0});
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    Group* g = FindParameter(name);
    if (!g || std::isnan(decibels)) return false;
    g->decibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Group* g = FindParameter(name);
    if (!g) return false;
    decibels = g->decibels;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    const Group* g = FindGroup(group);
    if (!g) g = &groups_.front();
    float gain = 1.0f;
    for (; g; g = g->parent < 0 ? nullptr : &groups_[static_cast<size_t>(g->parent)]) {
        gain *= DecibelsToGain(g->decibels);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > silentDb)) return 0.0f;  // NaN included
    return std::pow(10.0f, std::min(decibels, maximumDb) / 20.0f);
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
    for (const Group& g : groups_) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) {
    for (Group& g : groups_) {
        for (const std::string& p : g.parameters) {
            if (p == name) return &g;
        }
    }
    return nullptr;
}

const AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

}  // namespace qv
