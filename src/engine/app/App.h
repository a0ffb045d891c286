#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/app/CommandLine.h"
#include "engine/app/GameIdentity.h"
#include "engine/core/World.h"
#include "engine/input/ButtonBindings.h"

namespace qv {

class AudioClip;

// What the game plugs into the application. Every hook is optional.
struct GameHooks {
    // The game's name in messages, its window and its folders.
    GameIdentity game;
    // Reads configuration and authored data; false stops start-up with exit status 2. The
    // player's preferences are open by then, except in a run that only lists the scenes.
    using StartUp = std::function<bool(const CommandLine&, std::string& error)>;
    StartUp startUp;
    // Starts reading the game's files in the background as the run begins, before the player's
    // preferences open, and returns the rest of the start, which then runs instead of startUp.
    // The rest is dropped when the run stops before it, so it must wait for its reads when
    // it goes.
    std::function<StartUp(const CommandLine&)> startReading;
    std::function<void(World&)> registerScenes;
    // The game's sounds: with a sound device they are rendered in the background from the
    // start, so each is ready when first played; without one nothing is rendered.
    std::function<std::vector<std::shared_ptr<const AudioClip>>()> sounds;
    // True once an autoplay run has nothing more to show (the finish screen has shown).
    std::function<bool()> runFinished;
    // Adds the game's fields to the run's report.
    std::function<void(nlohmann::json&)> writeReport;
    std::function<void()> shutDown;
    // The game's named buttons and the keys and pad buttons behind them.
    ButtonBindings buttons;
};

// Parses the command line and runs the game in a window or headless; returns the exit status:
// 0 a run that went and wrote what it was asked to, 1 a run whose report or screenshot could not
// be written, 2 a run that could not start (a bad flag, data file or folder).
int RunApp(int argc, char** argv, const GameHooks& hooks);

// Ends the program with `status` once RunApp has returned. By then the player's store is closed,
// the run's files are written and every object of the world is gone; what is left is data read
// once for the whole run, which the system takes back at once, so it is not freed piece by piece
// (that was most of a short run's exit). A sanitizer build returns `status` instead, so the leak
// checker still sees the program end as usual.
int EndProgram(int status);

}  // namespace qv
