#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The game's mixer: a master group with two children, sound effects and music. The children's
// levels are exposed parameters in decibels ("soundVol" and "sfxVol" both name the
// sound-effects level, "musicVol" the music's) (0 is full level, -80 and below silent, at most
// +20). A source sends to a group by name; the gain it gets is the product of its group's
// and its parents' up to the master.
//
// Beside the exposed levels, which belong to the player, a game lays out its own mix: more
// groups under these, a fixed trim on any group (its place in the balance), and ducks: while
// anything plays in one group, another is pulled down and then let back up.
class AudioMixer {
public:
    static constexpr float silentDb = -80.0f;
    static constexpr float maximumDb = 20.0f;

    static constexpr std::string_view masterGroup = "Master";
    static constexpr std::string_view sfxGroup = "SFX";
    static constexpr std::string_view musicGroup = "Music";

    struct Duck {
        std::string target;     // the group pulled down
        std::string trigger;    // while a source of this group (or one under it) plays
        float depthDb = -9.0f;  // how far down
        float attackSeconds = 0.08f;   // real time to go all the way down
        float releaseSeconds = 1.2f;   // and to come all the way back
        float levelDb = 0.0f;   // where it stands now
    };

    AudioMixer();

    // Sets an exposed parameter; false, and nothing changes, for a name the mixer does not
    // expose or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // The linear gain a source sending to `group` gets; an unknown group goes straight to master.
    float GroupGain(std::string_view group) const;

    // A group under `parent`, with no exposed level; false when the name is taken or the
    // parent is unknown.
    bool AddGroup(std::string_view name, std::string_view parent);
    // The group's fixed level in the game's balance, in decibels; false for an unknown group.
    bool SetTrim(std::string_view group, float decibels);
    // Adds a duck, or retunes the one between the same two groups; false for an unknown group.
    bool AddDuck(const Duck& duck);
    const std::vector<Duck>& ducks() const { return ducks_; }
    // Moves every duck by real seconds; `playing(group)` says whether a source of that group
    // sounds now.
    template <class Playing>
    void StepDucks(double realSeconds, Playing playing) {
        for (Duck& d : ducks_) StepDuck(d, realSeconds, playing(d.trigger));
    }
    // True when `group` is `ancestor` or lies under it.
    bool IsUnder(std::string_view group, std::string_view ancestor) const;

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        std::vector<std::string> parameters;
        int parent;  // index of the parent group, -1 for master
        float decibels = 0.0f;
        float trimDb = 0.0f;
    };

    static void StepDuck(Duck& d, double realSeconds, bool triggered);
    float DuckDb(const Group& g) const;
    const Group* FindGroup(std::string_view name) const;
    Group* FindParameter(std::string_view name);
    const Group* FindParameter(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Duck> ducks_;
};

}  // namespace qv
