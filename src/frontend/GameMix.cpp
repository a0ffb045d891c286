/*
 * Sets up the impacts group, the trims and the music duck on one mixer.
 */
#include "frontend/GameMix.h"

#include <string>

#include "engine/audio/AudioMixer.h"

namespace qv {

void GameMix::Apply(AudioMixer& mixer) {
    // Added first, because the duck below names this group as its trigger.
    mixer.AddGroup(impactsGroup, AudioMixer::sfxGroup);
    mixer.SetTrim(AudioMixer::masterGroup, masterTrimDb);
    mixer.SetTrim(AudioMixer::musicGroup, musicTrimDb);
    mixer.AddDuck({.target = std::string(AudioMixer::musicGroup), .trigger = std::string(impactsGroup),
                   .depthDb = musicDuckDb, .attackSeconds = duckAttackSeconds, .releaseSeconds = duckReleaseSeconds});
}

}  // namespace qv
