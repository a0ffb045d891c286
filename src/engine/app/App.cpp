#include "engine/app/App.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include <SDL.h>

#include "engine/app/EngineSystems.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Paths.h"
#include "engine/app/ScriptedRun.h"
#include "engine/app/UiTreeWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PixelImage.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace qv {

namespace {

constexpr int kExitBadStart = 2;

// The scene the run starts in: an index or a name from the registry.
const SceneEntry* ResolveScene(const World& world, const std::string& text) {
    if (text.empty()) return world.FindScene(0);
    int index = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && ptr == text.data() + text.size()) return world.FindScene(index);
    return world.FindScene(text);
}

void PrintScenes(const World& world) {
    for (const auto& [index, entry] : world.registry()) std::printf("%d %s\n", index, entry.name.c_str());
}

bool WriteReport(const std::string& path, const nlohmann::json& report) {
    const std::string text = report.dump(2) + "\n";
    if (path == "-" || path == "/dev/stdout") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;

    bool Reached(int64_t framesDone) const {
        if (frames && framesDone >= *frames) return true;
        return seconds && Time::realtimeAsDouble() + 1e-9 >= *seconds;
    }
};

}  // namespace

EngineOptions SystemsFor(const CommandLine& cl, bool scriptTakesPictures) {
    EngineOptions o;
    o.draw = !cl.headless || !cl.screenshot.empty() || scriptTakesPictures;
    o.window = !cl.headless;
    o.fullScreen = false;
    o.width = cl.width;
    o.height = cl.height;
    o.audio = cl.headless ? AudioOutput::None : AudioOutput::DefaultDevice;
    return o;
}

// Real seconds since the last call, for the window's clock.
double RealFrameSeconds() {
    static uint64_t last = SDL_GetPerformanceCounter();
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    return dt;
}

bool WriteScreenshot(EngineSystems& systems, World& world, const std::string& path) {
    std::optional<PixelImage> picture = systems.Capture(world);
    if (!picture || !picture->WritePNG(path)) {
        std::fprintf(stderr, "quorvane: cannot write the screenshot to %s\n", path.c_str());
        return false;
    }
    return true;
}

int RunApp(int argc, char** argv, const GameHooks& hooks) {
    std::string error;
    const std::optional<CommandLine> cl = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!cl) {
        std::fprintf(stderr, "quorvane: %s\n%s", error.c_str(), CommandLine::Usage());
        return kExitBadStart;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl->platform) Platform::Set(*cl->platform);
    ScriptedRun play;
    if (!play.Read(*cl)) return kExitBadStart;

    if (hooks.startUp && !hooks.startUp(*cl, error)) {
        std::fprintf(stderr, "quorvane: cannot start: %s\n", error.c_str());
        return kExitBadStart;
    }
    if (cl->listScenes) {
        World registry;
        if (hooks.registerScenes) hooks.registerScenes(registry);
        PrintScenes(registry);
        return 0;
    }
    const std::string userDir = cl->dataDir.empty() ? Paths::UserDir() : cl->dataDir;
    if (!PlayerPrefs::Open(userDir)) {
        std::fprintf(stderr, "quorvane: cannot open the player's preferences in %s\n", userDir.c_str());
        return kExitBadStart;
    }
    struct PrefsCloser {
        ~PrefsCloser() { PlayerPrefs::Close(); }
    } closeLast;  // after the world, whose objects may still store things as they go
    // The systems outlive the world, so every object leaves them before they go.
    EngineSystems systems(SystemsFor(*cl, play.takesPictures()));
    if (!systems.ok()) {
        std::fprintf(stderr, "quorvane: cannot draw: %s\n", systems.error().c_str());
        return kExitBadStart;
    }
    systems.input.bindings() = hooks.buttons;
    if (hooks.sounds) systems.audio.Prepare(hooks.sounds());
    World world;
    if (hooks.registerScenes) hooks.registerScenes(world);
    const SceneEntry* first = ResolveScene(world, cl->scene);
    if (!first) {
        std::fprintf(stderr, "quorvane: there is no scene '%s'; --list-scenes shows them\n", cl->scene.c_str());
        return kExitBadStart;
    }
    Random::InitState(cl->seed.value_or(1));

    FrameLoop loop(world);
    systems.Attach(loop, world);
    world.RequestLoad(first->buildIndex);
    world.LoadPendingScene();
    play.Begin(systems, world, cl->headless, hooks.runFinished);

    const RunLimits limits{cl->frames, cl->seconds};
    int64_t frames = 0;
    const bool realTime = !cl->headless;
    if (realTime) RealFrameSeconds();
    while (!limits.Reached(frames) && !systems.input.quitRequested()) {
        if (!play.Next()) break;
        loop.Step(realTime ? RealFrameSeconds() : cl->fixedDt);
        ++frames;
        // A script decides when its run ends; it can wait for the race's end itself.
        if (cl->autoplay && !play.playing() && hooks.runFinished && hooks.runFinished()) break;
    }
    int status = play.Finish(systems.input.quitRequested());
    if (!cl->screenshot.empty()) WriteScreenshot(systems, world, cl->screenshot);
    std::string treeError;
    if (!cl->uiTree.empty() && !UiTreeWriter::Write(systems.ui, cl->uiTree, treeError)) {
        std::fprintf(stderr, "quorvane: %s\n", treeError.c_str());
        status = std::max(status, 1);
    }

    nlohmann::json report;
    report["frames"] = frames;
    report["realSeconds"] = Time::realtimeAsDouble();
    report["gameSeconds"] = Time::timeAsDouble();
    report["scene"] = world.activeScene() ? world.activeScene()->name() : "";
    if (hooks.writeReport) hooks.writeReport(report);
    if (cl->headless) {
        std::printf("headless run: %lld frames of %.4f s, %.2f s of game time, ended in scene '%s'\n",
                    static_cast<long long>(frames), cl->fixedDt, Time::timeAsDouble(),
                    report["scene"].get<std::string>().c_str());
    }
    if (!cl->report.empty() && !WriteReport(cl->report, report)) {
        std::fprintf(stderr, "quorvane: cannot write the report to %s\n", cl->report.c_str());
    }
    if (hooks.shutDown) hooks.shutDown();
    return status;
}

}  // namespace qv
