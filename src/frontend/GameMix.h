#pragma once

#include <string_view>

namespace qv {

class AudioMixer;

// The game's balance on the engine's mixer, beside the player's two volume levels: room for a
// whole field of cars launching at once over the music, and the music stepping back under
// crashes and set pieces and coming back after them.
class GameMix {
public:
    // Crashes, road impacts and set pieces' moments: a group of the sound effects, so the
    // player's effects level still sets it.
    static constexpr std::string_view impactsGroup = "Impacts";

    static constexpr float masterTrimDb = -3.0f;
    static constexpr float musicTrimDb = -6.0f;  // under the cars, not over them
    static constexpr float musicDuckDb = -10.0f;
    static constexpr float duckAttackSeconds = 0.06f;
    static constexpr float duckReleaseSeconds = 1.5f;

    // Lays the balance on a mixer; doing it again changes nothing.
    static void Apply(AudioMixer& mixer);
};

}  // namespace qv
