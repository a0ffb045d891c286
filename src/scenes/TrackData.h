#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qv {

// One placed object of a track, at a distance along the path and a lateral offset from its middle.
struct TrackItem {
    std::string kind;       // a trigger name the cars know ("Right", "Boost", "StraightRamp" ...) or a set piece
    float distance = 0;     // path units from the start
    float lateral = 0;      // road units, -8.8 (left edge) .. 8.8 (right edge)
    bool armed = false;     // trucks: set off by power play
    bool mirror = false;    // boosts: mirrored across the road with even odds each race
    int segment = -1;       // on an alternative stretch: which stretch of the track ...
    int alternative = 0;    // ... and which of its layouts
    std::string style;      // set pieces: which one ("Tower", "Gantry", "Fireworks")
    std::string text;       // tutorial prompts: the wording
    float amount = 0;       // tutorial prompts: the boost meter is filled to this on entry (0: left alone)
    bool clickPerform = false;  // tutorial prompts: the player's action ends the prompt
};

// One of the race's cinematic looks: a sky and the colour of the rocks that go with a set
// of landmarks.
struct CinematicLook {
    glm::vec4 skyTop{0.3f, 0.5f, 0.9f, 1};
    glm::vec4 skyHorizon{0.8f, 0.9f, 1, 1};
    glm::vec4 skyBottom{0.5f, 0.5f, 0.5f, 1};
    glm::vec4 rockColor{0.5f, 0.45f, 0.4f, 1};
};

// The look of a track: sky, fog, ground and scenery colours.
struct TrackTheme {
    std::string name;
    glm::vec4 skyTop{0.3f, 0.5f, 0.9f, 1};
    glm::vec4 skyHorizon{0.8f, 0.9f, 1, 1};
    glm::vec4 skyBottom{0.5f, 0.5f, 0.5f, 1};
    glm::vec4 fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 150;
    float fogEnd = 900;
    glm::vec4 groundColor{0.4f, 0.6f, 0.3f, 1};
    glm::vec4 roadColor{0.2f, 0.2f, 0.22f, 1};
    glm::vec4 edgeColor{0.9f, 0.2f, 0.2f, 1};
    glm::vec4 rockColor{0.5f, 0.45f, 0.4f, 1};
    glm::vec4 foliageColor{0.2f, 0.5f, 0.25f, 1};
    glm::vec3 sunDirection{-0.4f, -0.8f, 0.45f};
    glm::vec4 sunColor{1, 0.95f, 0.85f, 1};
    std::string scenery = "trees";  // trees, rocks, city, snow
    std::vector<CinematicLook> cinematics;  // one per landmark set; empty: the theme's own sky and rocks
};

// A race track as authored data: the path, the road and everything placed along it.
struct TrackData {
    std::string name;
    std::string theme;
    bool closedLoop = false;
    float roadHalfWidth = 10.5f;            // road units from the middle to the edge line
    std::vector<glm::vec3> controlPoints;   // the spline path, in world units
    float startDistance = 30;               // where the cars stand at the start
    float finishDistance = 4000;            // the finish line
    std::vector<float> opponentLanes;       // lateral start positions of the opponents
    float playerLane = 0;
    std::vector<TrackItem> items;
    uint32_t scenerySeed = 1;
};

// Reads a track file. On a missing or ill-formed entry returns nothing and names the field in `error`.
std::optional<TrackData> LoadTrack(const std::string& path, std::string& error);
// Reads the themes file: every theme by name.
std::optional<std::vector<TrackTheme>> LoadThemes(const std::string& path, std::string& error);
// Writes a track file the loader reads back (the track tool uses it).
std::string TrackToJson(const TrackData& track);

}  // namespace qv
