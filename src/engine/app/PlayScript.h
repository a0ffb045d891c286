#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace qv {

// What one line of a play script does (docs/play-scripts.md has the format).
enum class PlayVerb {
    Wait,         // wait S: game seconds
    Frames,       // frames N
    Click,        // click PATH
    Tap,          // tap X Y
    Drag,         // drag X1 Y1 X2 Y2 S
    Key,          // key NAME
    Hold,         // hold NAME S
    Until,        // until PATH [TIMEOUT]
    UntilFinish,  // until-finish [TIMEOUT]: the game has nothing more to show, as an autoplay run ends
    Expect,       // expect PATH: active and shown
    ExpectText,   // expect-text PATH TEXT
    ExpectScene,  // expect-scene NAME|INDEX
    Shot,         // shot FILE
    Clock,        // clock +HOURS | -HOURS
};

struct PlayLine {
    int number = 0;               // in the file, from 1
    std::string source;           // as written, without the blanks around it
    PlayVerb verb = PlayVerb::Frames;
    std::string path;             // the widget, the picture's file or the scene's name
    std::string text;             // expect-text
    std::optional<int> sceneIndex;  // expect-scene by build index
    KeyCode key = KeyCode::None;
    glm::vec2 from{0}, to{0};     // tap and drag: screen pixels, origin top-left, y down
    double seconds = 0;           // wait, drag, hold; until's timeout (real seconds)
    int64_t frames = 0;
    double hours = 0;             // clock
};

struct PlayScript {
    static constexpr double defaultUntilSeconds = 10;
    static constexpr double defaultFinishSeconds = 600;  // a whole autoplay run, with room to spare
    static constexpr double maxClockHours = 100 * 365 * 24;

    std::vector<PlayLine> lines;  // comments and blank lines left out

    // Whether a line takes a picture, so the run has to draw.
    bool takesPictures() const;

    // Every line is checked; each bad one adds "line N: what is wrong" to `errors`, and then
    // there is no script.
    static std::optional<PlayScript> Parse(std::string_view text, std::vector<std::string>& errors);
    static std::optional<PlayScript> Load(const std::string& file, std::vector<std::string>& errors);
};

}  // namespace qv
