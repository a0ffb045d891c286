#pragma once

#include <memory>
#include <string>

namespace qv {

class AudioClip;

// The game's three music loops, written as short arrangements for the MusicSynth.
class MusicLoops {
public:
    // Laid back, half-time, major sevenths: for browsing the menus.
    static std::shared_ptr<const AudioClip> Menu(std::string name);
    // Driving minor four-on-the-floor with a sixteenth-note arpeggio.
    static std::shared_ptr<const AudioClip> Race(std::string name);
    // Bright and warm, I-V-vi-IV: for the finish screen.
    static std::shared_ptr<const AudioClip> Results(std::string name);
};

}  // namespace qv
