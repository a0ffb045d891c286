#pragma once

#include <memory>
#include <string>

namespace qv {

class AudioClip;

// The game's sound effects, synthesised in code. Each call renders its clip anew; the
// SoundBank calls them once and keeps the results.
class SoundEffects {
public:
    // A seamless loop of a four-cylinder engine; the game raises its pitch with speed.
    static std::shared_ptr<const AudioClip> EngineLoop(std::string name);
    static std::shared_ptr<const AudioClip> ButtonClick(std::string name);
    static std::shared_ptr<const AudioClip> ErrorClick(std::string name);
    static std::shared_ptr<const AudioClip> Boost(std::string name);
    static std::shared_ptr<const AudioClip> PickUp(std::string name);
    static std::shared_ptr<const AudioClip> Jump(std::string name);
    static std::shared_ptr<const AudioClip> Landing(std::string name);
    static std::shared_ptr<const AudioClip> Explosion(std::string name);
    static std::shared_ptr<const AudioClip> SlowMotion(std::string name);
    static std::shared_ptr<const AudioClip> Finish(std::string name);
    // Tyres squealing as a car launches or throws itself into a corner.
    static std::shared_ptr<const AudioClip> TyreScreech(std::string name);
};

}  // namespace qv
