/*
 * Carries a play script through one run of the game. Read loads it, Begin moves it into a
 * PlayRunner tied to the running systems, and Next asks that runner before each frame. Finish
 * stops a script that still wants frames, prints the verdict and turns it into an exit status.
 */
#include "engine/app/ScriptedRun.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/World.h"
#include "engine/render/PixelImage.h"

namespace qv {

bool ScriptedRun::Read(const CommandLine& cl) {
    if (cl.play.empty()) return true;
    file_ = cl.play;
    std::vector<std::string> errors;
    script_ = PlayScript::Load(file_, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", file_.c_str(), e.c_str());
    return script_.has_value();
}

void ScriptedRun::Begin(EngineSystems& systems, World& world, double fixedStep, std::function<bool()> runFinished) {
    if (!script_) return;
    PlayTarget target;
    target.world = &world;
    target.ui = &systems.ui;
    target.input = &systems.input;
    target.runFinished = std::move(runFinished);
    target.fixedStep = fixedStep;
    // The lambda holds both by reference, so systems and world must outlive the runner.
    if (systems.drawing()) target.shot = PlayTarget::PngShot([&systems, &world] { return systems.Capture(world); });
    // A picture is drawn when a line asks for one; the frames between need no drawing.
    if (fixedStep > 0) systems.drawEachFrame = false;
    runner_.emplace(std::move(*script_), std::move(target));
    // Moving out of an optional leaves it engaged; without the reset, takesPictures would go on
    // reading the emptied script.
    script_.reset();
}

bool ScriptedRun::Next() { return !runner_ || runner_->Next(); }

int ScriptedRun::Finish(bool quitRequested) {
    if (!runner_) return exitHeld;
    // The run may have stopped on the very frame that finished the last line.
    if (runner_->status() == PlayStatus::Running && runner_->Next()) {
        runner_->Stop(quitRequested ? "the game was closed" : "the run's limit of frames or seconds came");
    }
    const bool held = runner_->status() == PlayStatus::Held;
    std::fprintf(held ? stdout : stderr, "%s: %s\n", file_.c_str(), runner_->Verdict().c_str());
    return held ? exitHeld : exitFailed;
}

}  // namespace qv
