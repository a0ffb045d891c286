/*
 * Turns a fixed table of names, lengths and render functions into clips and finds them by name.
 * The constructor walks the table once, handing each clip its render function instead of samples,
 * and the table's order becomes the order of clips(). Shared() gives the whole process one
 * constant bank.
 */
#include "frontend/SoundBank.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/core/Log.h"
#include "frontend/MusicLoops.h"
#include "frontend/SoundEffects.h"

namespace qv {

namespace {

// The length stands beside the function so that a clip's sample count can be worked out without
// calling render. It has to match the length the function really produces.
struct SoundRecipe {
    std::string_view name;
    double seconds;
    std::vector<float> (*render)();
};

// The music first, as a track starts with every scene and takes longest to render; then
// the clicks of the menu, then the race's sounds.
constexpr SoundRecipe kRecipes[] = {
    {SoundBank::musicMenu, MusicLoops::menuSeconds, MusicLoops::Menu},
    {SoundBank::musicRace, MusicLoops::raceSeconds, MusicLoops::Race},
    {SoundBank::musicResults, MusicLoops::resultsSeconds, MusicLoops::Results},
    {SoundBank::buttonClick, SoundEffects::buttonClickSeconds, SoundEffects::ButtonClick},
    {SoundBank::buttonClickError, SoundEffects::errorClickSeconds, SoundEffects::ErrorClick},
    {SoundBank::engineLoop, SoundEffects::engineLoopSeconds, SoundEffects::EngineLoop},
    {SoundBank::dragStart, SoundEffects::tyreScreechSeconds, SoundEffects::TyreScreech},
    {SoundBank::boost, SoundEffects::boostSeconds, SoundEffects::Boost},
    {SoundBank::pickUp, SoundEffects::pickUpSeconds, SoundEffects::PickUp},
    {SoundBank::jump, SoundEffects::jumpSeconds, SoundEffects::Jump},
    {SoundBank::landing, SoundEffects::landingSeconds, SoundEffects::Landing},
    {SoundBank::explosion, SoundEffects::explosionSeconds, SoundEffects::Explosion},
    {SoundBank::slowMo, SoundEffects::slowMotionSeconds, SoundEffects::SlowMotion},
    {SoundBank::finish, SoundEffects::finishSeconds, SoundEffects::Finish},
};

}  // namespace

SoundBank::SoundBank() {
    for (const SoundRecipe& r : kRecipes) {
        const auto samples = static_cast<int>(SynthBuffer::SampleCount(r.seconds));
        clips_.push_back(std::make_shared<const AudioClip>(std::string(r.name), samples, r.render,
                                                           static_cast<int>(Synth::sampleRate)));
    }
}

const SoundBank& SoundBank::Shared() {
    // A local static is constructed once, on the first call, even when several threads arrive
    // together.
    static const SoundBank bank;
    return bank;
}

// A linear search, fine for a table this short; the match is exact, including case.
std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name() == name) return clip;
    }
    Log::Warning("SoundBank: no sound named '" + std::string(name) + "'");
    return nullptr;
}

std::vector<std::shared_ptr<const AudioClip>> SoundBank::MusicClips() const {
    // Find can return null, so these three names have to stay in the recipe table.
    return {Find(musicMenu), Find(musicRace), Find(musicResults)};
}

}  // namespace qv
