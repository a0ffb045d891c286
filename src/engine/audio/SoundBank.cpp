/*
 * Builds the clips from a table of names and builder functions, running the builders as parallel
 * tasks, and finds them later by a linear search. No method changes the list after construction.
 * Find matches the name held by the clip itself, so lookups depend on each builder passing on the
 * name it is given.
 */
#include "engine/audio/SoundBank.h"

#include <future>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicLoops.h"
#include "engine/audio/SoundEffects.h"
#include "engine/core/Log.h"

namespace qv {

SoundBank::SoundBank() {
    using Builder = std::shared_ptr<const AudioClip> (*)(std::string);
    const std::pair<std::string_view, Builder> builders[] = {
        {engineLoop, SoundEffects::EngineLoop}, {buttonClick, SoundEffects::ButtonClick},
        {buttonClickError, SoundEffects::ErrorClick}, {boost, SoundEffects::Boost},
        {pickUp, SoundEffects::PickUp}, {jump, SoundEffects::Jump},
        {landing, SoundEffects::Landing}, {explosion, SoundEffects::Explosion},
        {slowMo, SoundEffects::SlowMotion}, {finish, SoundEffects::Finish},
        {dragStart, SoundEffects::TyreScreech}, {musicMenu, MusicLoops::Menu},
        {musicRace, MusicLoops::Race}, {musicResults, MusicLoops::Results},
    };
    // The clips share nothing, so they render side by side (in turn if no thread can be had);
    // the music takes most of the time.
    std::vector<std::future<std::shared_ptr<const AudioClip>>> pending;
    for (const auto& [name, build] : builders) {
        // With both policies allowed, the library may defer a task, which then runs on this thread
        // inside get(). The task owns its copy of the name.
        pending.push_back(std::async(std::launch::async | std::launch::deferred, build, std::string(name)));
    }
    // Waiting in table order keeps clips_ in that order, whichever task ends first. An exception
    // from a builder is rethrown here.
    for (auto& clip : pending) clips_.push_back(clip.get());
}

const SoundBank& SoundBank::Shared() {
    // A local static is initialised once even if several threads arrive together; the others wait
    // until it is built.
    static const SoundBank bank;
    return bank;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name() == name) return clip;
    }
    Log::Warning("SoundBank: no sound named '" + std::string(name) + "'");
    return nullptr;
}

std::vector<std::shared_ptr<const AudioClip>> SoundBank::MusicClips() const {
    return {Find(musicMenu), Find(musicRace), Find(musicResults)};
}

}  // namespace qv
