#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace qv {

// <program> [--headless] [--data-dir DIR] [--scene INDEX|NAME] [--autoplay] [--seed N]
//          [--fixed-dt S] [--frames N | --seconds S] [--screenshot FILE] [--report FILE] [--list-scenes]
//          [--windowed] [--size WxH] [--platform phone|desktop] [--play SCRIPT] [--ui-tree FILE]
struct CommandLine {
    bool headless = false;
    std::string dataDir;      // the player's folder (preferences); empty: the platform's
    std::string scene;        // build index or name; empty: scene 0
    bool autoplay = false;
    std::optional<uint64_t> seed;
    double fixedDt = 1.0 / 60.0;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string screenshot;
    std::string report;
    bool listScenes = false;
    bool help = false;
    bool windowed = false;    // a window even when the desktop would go full screen
    int width = 1280;
    int height = 720;
    std::optional<PlatformKind> platform;  // empty: the machine's own
    std::string play;         // a script of player actions to run (docs/play-scripts.md)
    std::string uiTree;       // where to write the widgets as the run ends

    // The usage text, for a program of that name.
    static std::string Usage(const std::string& program);
};

// Reads the arguments; on a mistake returns nothing and says what was wrong in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace qv
