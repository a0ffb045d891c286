#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace qv {

class AudioClip;

// Every sound of the game, synthesised once and found by name.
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

    // Renders every clip; takes a moment, so the game builds one bank and shares it.
    SoundBank();
    // The bank of the process, built on first use.
    static const SoundBank& Shared();

    // The clip of that name, or null (with a warning) when there is none.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    // The music tracks, in a fixed order: menu, race, results.
    std::vector<std::shared_ptr<const AudioClip>> MusicClips() const;

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace qv
