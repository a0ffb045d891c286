#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/EngineSystems.h"
#include "engine/app/Harness.h"
#include "engine/app/PlayRunner.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"

namespace qv {

struct GameSessionOptions {
    double fixedStep = 1.0 / 60.0;
    uint64_t seed = 1;
    bool autoplay = false;
    bool draw = false;  // draw through the offscreen driver (needs an X server or a GL context)
    int width = 1280;
    int height = 720;
    std::string userDir;  // the player's folder; empty: a fresh one, removed at the end
    AudioOutput audio = AudioOutput::None;  // as a headless run: the sounds' state, nothing heard
    std::optional<PlatformKind> platform;  // as --platform; empty: the machine's own
    // Both analytics hosts of the configuration are replaced by this one: a session never
    // posts beyond this machine. Nothing listens on the discard port, so posts fail at once.
    std::string analyticsHost = "http://127.0.0.1:9";
};


// The whole game without a window, as a headless run has it: start-up with the authored data,
// the player's preferences, the engine systems and every scene of the registry, stepped on a
// fixed clock. Tests, benchmarks and tools drive it frame by frame and read what the run's
// report would say. One session at a time in a process; the platform and the wall clock it
// was given or moved to are put back when it goes.
class GameSession {
public:
    explicit GameSession(GameSessionOptions options = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, with the reason, when start-up, the preferences or the systems failed.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Loads a scene of the registry now, as the first load of a run does.
    bool Load(int buildIndex);
    void Frames(int count);
    void Seconds(double realSeconds);
    // Steps until an autoplay run would end (the finish screen has been up long enough) or
    // until `maxRealSeconds` have passed; true when the run came to its end.
    bool RunToEnd(double maxRealSeconds);
    bool runFinished() const;

    // Plays a script of player actions (docs/play-scripts.md) from where the session stands,
    // frame by frame, to its end or its first line that does not hold.
    PlayOutcome Play(std::string_view script);

    // What `--report` would write now.
    nlohmann::json Report() const;
    std::optional<PixelImage> Capture();

    World& world() { return harness_->world(); }
    FrameLoop& loop() { return harness_->loop(); }
    EngineSystems& systems() { return *systems_; }
    InputSystem& input() { return systems_->input; }
    double fixedStep() const { return options_.fixedStep; }

private:
    GameSessionOptions options_;
    std::string error_;
    std::filesystem::path ownedUserDir_;
    bool prefsOpen_ = false;
    PlatformKind platformBefore_ = Platform::kind();
    std::unique_ptr<EngineSystems> systems_;  // before the world, gone after it
    std::unique_ptr<Harness> harness_;
};

}  // namespace qv
