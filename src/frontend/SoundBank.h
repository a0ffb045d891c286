#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace qv {

class AudioClip;

// Every sound of the game, found by name. Making the bank renders nothing: each clip is
// synthesised when first heard (or ahead of that on the audio system's workers), so a run
// without a sound device synthesises nothing at all.
class SoundBank {
public:
    static constexpr std::string_view engineLoop = "engineLoop";
    static constexpr std::string_view buttonClick = "buttonClick";
    static constexpr std::string_view buttonClickError = "buttonClickError";
    static constexpr std::string_view boost = "boost";
    static constexpr std::string_view pickUp = "pickUp";
    static constexpr std::string_view jump = "jump";
    static constexpr std::string_view landing = "landing";
    static constexpr std::string_view explosion = "explosion";
    static constexpr std::string_view slowMo = "slowMo";
    static constexpr std::string_view finish = "finish";
    static constexpr std::string_view dragStart = "dragStart";
    static constexpr std::string_view musicMenu = "musicMenu";
    static constexpr std::string_view musicRace = "musicRace";
    static constexpr std::string_view musicResults = "musicResults";

    SoundBank();
    // The bank of the process, made on first use.
    static const SoundBank& Shared();

    // The clip of that name, or null (with a warning) when there is none.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // Every clip, in the order they are best rendered ahead: the first a player hears first.
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    // The music tracks, in a fixed order: menu, race, results.
    std::vector<std::shared_ptr<const AudioClip>> MusicClips() const;

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace qv
