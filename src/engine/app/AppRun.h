#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/ScriptedRun.h"

namespace qv {

class EngineSystems;
class FrameLoop;
class World;
struct SceneEntry;

// One run of the application, from the command line to the exit status, as named steps in
// the order they happen. Each step says what went wrong in the game's voice and leaves the
// status to return; a step that fails ends the run.
class AppRun {
public:
    explicit AppRun(const GameHooks& hooks);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    int Main(const std::vector<std::string>& args);

    static constexpr int exitOk = 0;
    // The run went, but its report, picture or widget tree was not written, or its script
    // did not hold.
    static constexpr int exitOutputLost = 1;
    static constexpr int exitBadStart = 2;  // a bad flag, file, folder or script, or no way to draw

private:
    // Start-up, in order.
    bool ParseArguments(const std::vector<std::string>& args);
    bool ReadScript();
    void StartReading();
    bool StartGame();
    int ListScenes();
    bool OpenPreferences();
    bool StartSystems();
    bool LoadFirstScene();
    // The run.
    void RunFrames();
    bool RunShouldEnd() const;
    double NextStep();
    // The end.
    nlohmann::json MakeReport() const;
    bool WriteScreenshot();
    bool WriteUiTree();
    bool WriteReport(const nlohmann::json& report);
    void PrintSummary(const nlohmann::json& report) const;
    void ShutDown();

    bool Fail(const std::string& message);

    const GameHooks& hooks_;
    CommandLine cl_;
    ScriptedRun play_;
    GameHooks::StartUp startRest_;  // the start, once the game's files are being read
    bool prefsOpen_ = false;
    std::unique_ptr<EngineSystems> systems_;  // made before the world and gone after it
    std::unique_ptr<World> world_;
    std::unique_ptr<FrameLoop> loop_;
    const SceneEntry* firstScene_ = nullptr;
    int64_t frames_ = 0;
};

}  // namespace qv
