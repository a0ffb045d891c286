#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The game's mixer: a master group with two children, sound effects and music. The children's
// levels are exposed parameters in decibels ("soundVol" and "sfxVol" both name the
// sound-effects level, "musicVol" the music's) (0 is full level, -80 and below silent, at most
// +20). A source sends to a group by name; the gain it gets is the product of its group's
// and the master's.
class AudioMixer {
public:
    static constexpr float silentDb = -80.0f;
    static constexpr float maximumDb = 20.0f;

    static constexpr std::string_view masterGroup = "Master";
    static constexpr std::string_view sfxGroup = "SFX";
    static constexpr std::string_view musicGroup = "Music";

    AudioMixer();

    // Sets an exposed parameter; false, and nothing changes, for a name the mixer does not
    // expose or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // The linear gain a source sending to `group` gets; an unknown group goes straight to master.
    float GroupGain(std::string_view group) const;

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        std::vector<std::string> parameters;
        int parent;  // index of the parent group, -1 for master
        float decibels = 0.0f;
    };

    const Group* FindGroup(std::string_view name) const;
    Group* FindParameter(std::string_view name);
    const Group* FindParameter(std::string_view name) const;

    std::vector<Group> groups_;
};

}  // namespace qv
