#include "engine/app/AppRun.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/app/EngineSystems.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Paths.h"
#include "engine/app/UiTreeWriter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/PixelImage.h"

namespace qv {

namespace {

// The scene the run starts in: an index or a name from the registry.
const SceneEntry* ResolveScene(const World& world, const std::string& text) {
    if (text.empty()) return world.FindScene(0);
    int index = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && ptr == text.data() + text.size()) return world.FindScene(index);
    return world.FindScene(text);
}

EngineOptions SystemsFor(const CommandLine& cl, const GameIdentity& game, bool scriptTakesPictures) {
    EngineOptions o;
    o.draw = !cl.headless || !cl.screenshot.empty() || scriptTakesPictures;
    o.window = !cl.headless;
    o.fullScreen = false;
    o.width = cl.width;
    o.height = cl.height;
    o.title = game.title;
    o.audio = cl.headless ? AudioOutput::None : AudioOutput::DefaultDevice;
    return o;
}

// Real seconds since the last call, for the window's clock. The first call starts it.
double RealFrameSeconds() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last = Clock::now();  // hidden state: the clock of the last frame
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    return dt;
}

// Standard output is named "-"; everything else is a file, and a write counts only once the
// bytes are out of the buffers (a full disk shows up at the flush or the close).
bool WriteText(const std::string& path, const std::string& text) {
    const bool toStdout = path == "-" || path == "/dev/stdout";
    std::FILE* out = toStdout ? stdout : std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    if (!toStdout) ok = std::fclose(out) == 0 && ok;
    return ok;
}

}  // namespace

AppRun::AppRun(const GameHooks& hooks) : hooks_(hooks) { UserFolders::SetGameFolder(hooks_.game.program); }

// The world goes first, so its objects leave the systems; the preferences close last, since
// objects may still store things as they go.
AppRun::~AppRun() {
    loop_.reset();
    world_.reset();
    systems_.reset();
    if (prefsOpen_) PlayerPrefs::Close();
}

int AppRun::Main(const std::vector<std::string>& args) {
    if (!ParseArguments(args)) return exitBadStart;
    if (cl_.help) {
        std::fputs(CommandLine::Usage(hooks_.game.program).c_str(), stdout);
        return exitOk;
    }
    if (!ReadScript()) return exitBadStart;
    StartReading();
    if (cl_.listScenes) return StartGame() ? ListScenes() : exitBadStart;
    // The store opens while the game's files are read in the background, and before the rest
    // of the start, which may read ahead in it.
    if (!OpenPreferences() || !StartGame() || !StartSystems() || !LoadFirstScene()) return exitBadStart;
    RunFrames();
    const bool scriptHeld = play_.Finish(systems_->input.quitRequested()) == ScriptedRun::exitHeld;
    const bool pictureWritten = WriteScreenshot();
    const bool treeWritten = WriteUiTree();
    const nlohmann::json report = MakeReport();
    PrintSummary(report);
    const bool reportWritten = WriteReport(report);
    ShutDown();
    return scriptHeld && pictureWritten && treeWritten && reportWritten ? exitOk : exitOutputLost;
}

bool AppRun::ParseArguments(const std::vector<std::string>& args) {
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "%s: %s\n%s", hooks_.game.program.c_str(), error.c_str(),
                     CommandLine::Usage(hooks_.game.program).c_str());
        return false;
    }
    cl_ = std::move(*cl);
    if (cl_.platform) Platform::Set(*cl_.platform);
    return true;
}

// Before anything starts, so a script that cannot run costs nothing.
bool AppRun::ReadScript() { return play_.Read(cl_); }

void AppRun::StartReading() {
    if (hooks_.startReading) startRest_ = hooks_.startReading(cl_);
}

bool AppRun::StartGame() {
    std::string error;
    GameHooks::StartUp start = std::exchange(startRest_, nullptr);
    if (!start) start = hooks_.startUp;
    if (start && !start(cl_, error)) return Fail("cannot start: " + error);
    return true;
}

int AppRun::ListScenes() {
    World registry;
    if (hooks_.registerScenes) hooks_.registerScenes(registry);
    for (const auto& [index, entry] : registry.registry()) std::printf("%d %s\n", index, entry.name.c_str());
    return exitOk;
}

bool AppRun::OpenPreferences() {
    const std::string userDir = cl_.dataDir.empty() ? Paths::UserDir(hooks_.game) : cl_.dataDir;
    if (!PlayerPrefs::Open(userDir)) return Fail("cannot open the player's preferences in " + userDir);
    prefsOpen_ = true;
    return true;
}

bool AppRun::StartSystems() {
    systems_ = std::make_unique<EngineSystems>(SystemsFor(cl_, hooks_.game, play_.takesPictures()));
    if (!systems_->ok()) return Fail("cannot draw: " + systems_->error());
    if (hooks_.sounds) systems_->audio.Prepare(hooks_.sounds());
    systems_->input.bindings() = hooks_.buttons;
    world_ = std::make_unique<World>();
    if (hooks_.registerScenes) hooks_.registerScenes(*world_);
    loop_ = std::make_unique<FrameLoop>(*world_);
    systems_->Attach(*loop_, *world_);
    return true;
}

bool AppRun::LoadFirstScene() {
    firstScene_ = ResolveScene(*world_, cl_.scene);
    if (!firstScene_) return Fail("there is no scene '" + cl_.scene + "'; --list-scenes shows them");
    Random::InitState(cl_.seed.value_or(1));
    world_->RequestLoad(firstScene_->buildIndex);
    world_->LoadPendingScene();
    play_.Begin(*systems_, *world_, cl_.headless ? cl_.fixedDt : 0.0, hooks_.runFinished);
    return true;
}

void AppRun::RunFrames() {
    if (!cl_.headless) RealFrameSeconds();
    while (!RunShouldEnd() && play_.Next()) {
        loop_->Step(NextStep());
        ++frames_;
        // A script decides when its run ends; it can wait for the game's end itself.
        if (cl_.autoplay && !play_.playing() && hooks_.runFinished && hooks_.runFinished()) break;
    }
}

bool AppRun::RunShouldEnd() const {
    if (systems_->input.quitRequested()) return true;
    if (cl_.frames && frames_ >= *cl_.frames) return true;
    return cl_.seconds && Time::realtimeAsDouble() + 1e-9 >= *cl_.seconds;
}

// A window runs on the real clock; headless runs on the fixed step, so runs repeat exactly.
double AppRun::NextStep() { return cl_.headless ? cl_.fixedDt : RealFrameSeconds(); }

nlohmann::json AppRun::MakeReport() const {
    nlohmann::json report;
    report["frames"] = frames_;
    report["realSeconds"] = Time::realtimeAsDouble();
    report["gameSeconds"] = Time::timeAsDouble();
    report["scene"] = world_->activeScene() ? world_->activeScene()->name() : "";
    if (hooks_.writeReport) hooks_.writeReport(report);
    return report;
}

bool AppRun::WriteScreenshot() {
    if (cl_.screenshot.empty()) return true;
    std::optional<PixelImage> picture = systems_->Capture(*world_);
    if (!picture) return Fail("cannot write the screenshot to " + cl_.screenshot + ": nothing was drawn");
    if (!picture->WritePNG(cl_.screenshot)) return Fail("cannot write the screenshot to " + cl_.screenshot);
    return true;
}

bool AppRun::WriteUiTree() {
    if (cl_.uiTree.empty()) return true;
    std::string error;
    if (!UiTreeWriter::Write(systems_->ui, cl_.uiTree, error)) return Fail(error);
    return true;
}

bool AppRun::WriteReport(const nlohmann::json& report) {
    if (cl_.report.empty()) return true;
    errno = 0;
    if (!WriteText(cl_.report, report.dump(2) + "\n")) {
        return Fail("cannot write the report to " + cl_.report + (errno ? std::string(": ") + std::strerror(errno) : ""));
    }
    return true;
}

void AppRun::PrintSummary(const nlohmann::json& report) const {
    if (!cl_.headless) return;
    std::printf("headless run: %lld frames of %.4f s, %.2f s of game time, ended in scene '%s'\n",
                static_cast<long long>(frames_), cl_.fixedDt, Time::timeAsDouble(),
                report["scene"].get<std::string>().c_str());
}

void AppRun::ShutDown() {
    if (hooks_.shutDown) hooks_.shutDown();
}

bool AppRun::Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", hooks_.game.program.c_str(), message.c_str());
    return false;
}

}  // namespace qv
