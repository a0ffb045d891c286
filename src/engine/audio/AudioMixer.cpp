/*
 * Turns a tree of named groups into one linear gain for a source. A group's exposed level, trim
 * and ducks are kept in decibels and become factors only in GroupGain, which walks from the group
 * up to master. Groups are only appended and a parent must exist first, so parent indices point
 * backwards and the walk ends. Duck levels change in StepDucks and are merely read by GroupGain,
 * so the step has to come before the gains are asked for.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace qv {

AudioMixer::AudioMixer() {
    // The stored sound level comes back as "soundVol" and the settings slider sets "sfxVol":
    // both are the sound-effects level, so muting effects never mutes the music.
    groups_.push_back({std::string(masterGroup), {}, -1});
    // Parent 0 is master, which must stay the first entry; GroupGain falls back on the front one
    // too.
    groups_.push_back({std::string(sfxGroup), {"soundVol", "sfxVol"}, 0});
    groups_.push_back({std::string(musicGroup), {"musicVol"}, 0});
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    Group* g = FindParameter(name);
    if (!g || std::isnan(decibels)) return false;
    // Stored unclamped, so GetFloat returns what was set: 30 reads back as 30 but sounds as +20.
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
        // The player's level and the game's own mix are converted apart, so either one at -80
        // silences the group. With SFX at -6 and ducked by -9, master at 0, the gain is about 0.50
        // * 0.35 = 0.18.
        gain *= DecibelsToGain(g->decibels) * DecibelsToGain(g->trimDb + DuckDb(*g));
    }
    return gain;
}

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    const Group* p = FindGroup(parent);
    if (!p || FindGroup(name)) return false;
    // The index is taken before push_back, which may move the groups and leave p dangling.
    const int parentIndex = static_cast<int>(p - groups_.data());
    groups_.push_back({std::string(name), {}, parentIndex});
    return true;
}

bool AudioMixer::SetTrim(std::string_view group, float decibels) {
    auto* g = const_cast<Group*>(FindGroup(group));
    if (!g || std::isnan(decibels)) return false;
    g->trimDb = std::clamp(decibels, silentDb, maximumDb);
    return true;
}

bool AudioMixer::AddDuck(const Duck& duck) {
    if (!FindGroup(duck.target) || !FindGroup(duck.trigger)) return false;
    for (Duck& d : ducks_) {
        if (d.target == duck.target && d.trigger == duck.trigger) {
            // Retuning keeps the current level, so a duck under way does not jump.
            const float level = d.levelDb;
            d = duck;
            d.levelDb = level;
            return true;
        }
    }
    ducks_.push_back(duck);
    ducks_.back().levelDb = 0.0f;
    return true;
}

bool AudioMixer::IsUnder(std::string_view group, std::string_view ancestor) const {
    for (const Group* g = FindGroup(group); g; g = g->parent < 0 ? nullptr : &groups_[static_cast<size_t>(g->parent)]) {
        if (g->name == ancestor) return true;
    }
    return false;
}

// The level moves in decibels at a steady rate, so going down and coming back sound even.
void AudioMixer::StepDuck(Duck& d, double realSeconds, bool triggered) {
    // A positive depth counts as 0, so a duck can only lower its target.
    const float depth = std::min(d.depthDb, 0.0f);
    const float seconds = std::max(triggered ? d.attackSeconds : d.releaseSeconds, 1e-3f);
    // With depth -9 and attack 0.08, a 0.016 s step moves 1.8 dB, so five steps reach the bottom;
    // a 1.2 s release climbs 0.12 dB a step. The floor of 1 ms keeps a zero time from dividing by
    // zero.
    const float step = static_cast<float>(std::max(realSeconds, 0.0)) * -depth / seconds;
    d.levelDb = triggered ? std::max(d.levelDb - step, depth) : std::min(d.levelDb + step, 0.0f);
}

float AudioMixer::DuckDb(const Group& g) const {
    float db = 0.0f;
    for (const Duck& d : ducks_) {
        // Ducks from different triggers on one target add up.
        if (d.target == g.name) db += d.levelDb;
    }
    return db;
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
