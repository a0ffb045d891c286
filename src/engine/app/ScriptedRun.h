#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/app/PlayRunner.h"
#include "engine/app/PlayScript.h"

namespace qv {

class EngineSystems;
class World;
struct CommandLine;

// The --play part of a run, so that the application takes it in one call per step: read the
// script before anything starts, play it before each frame, give the verdict at the end. A run
// without --play goes through the same calls, which then do nothing.
class ScriptedRun {
public:
    static constexpr int exitHeld = 0;
    static constexpr int exitFailed = 1;

    // Reads the script that --play names. False, with every bad line printed, for a script that
    // cannot run.
    bool Read(const CommandLine& cl);
    bool playing() const { return script_.has_value() || runner_.has_value(); }
    bool takesPictures() const { return script_ && script_->takesPictures(); }

    // Once the first scene is loaded; `fixedStep` is the seconds of a headless frame, 0 in a
    // window. Headless runs draw only the pictures the script asks for.
    void Begin(EngineSystems& systems, World& world, double fixedStep, std::function<bool()> runFinished);
    // Before each frame: false when the script is over and the run should end.
    bool Next();
    // After the last frame: prints the verdict and gives the exit status (0 without a script).
    int Finish(bool quitRequested);

    const PlayRunner* runner() const { return runner_ ? &*runner_ : nullptr; }

private:
    std::string file_;
    std::optional<PlayScript> script_;
    std::optional<PlayRunner> runner_;
};

}  // namespace qv
