/*
 * Runs the game without a window, as a session that a caller steps by hand. The constructor goes
 * through start-up, preferences, engine systems and harness in that order, and stops at the first
 * failure with the reason in error_. The stepping, playing and capturing calls test ok() first,
 * because harness_ and systems_ may be null after a failure. The destructor undoes what was
 * reached, including after a failed start.
 */
#include "scenes/GameSession.h"

#include <stdlib.h>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UserFolders.h"
#include "scenes/GameSetup.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

// Built on first use and then shared, so the constructor and later queries see the same hooks.
const GameHooks& Hooks() {
    static const GameHooks hooks = MakeGameHooks();
    return hooks;
}

}  // namespace

GameSession::GameSession(GameSessionOptions options) : options_(std::move(options)) {
    if (options_.platform) Platform::Set(*options_.platform);
    UserFolders::SetGameFolder(Hooks().game.program);
    CommandLine cl;
    cl.headless = true;
    cl.autoplay = options_.autoplay;
    cl.seed = options_.seed;
    cl.fixedDt = options_.fixedStep;
    cl.width = options_.width;
    cl.height = options_.height;
    cl.platform = options_.platform;
    std::string error;
    if (Hooks().startUp && !Hooks().startUp(cl, error)) {
        // The fixed prefix keeps error_ non-empty even when the hook gives no reason; ok() tests
        // only for emptiness.
        error_ = "cannot start: " + error;
        return;
    }
    // Has to follow start-up, which applies the configuration it loads and would overwrite these
    // hosts.
    if (const GameConfig* config = GameConfig::current()) {
        GameConfig local = *config;
        local.analyticsHost = local.analyticsSdkHost = options_.analyticsHost;
        GameConfig::Apply(local);
    }
    std::string userDir = options_.userDir;
    if (userDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-session-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            error_ = "cannot make a folder for the player's preferences";
            return;
        }
        // Set only for a folder made here, so the destructor never deletes one the caller named.
        ownedUserDir_ = userDir = pattern;
    }
    if (!PlayerPrefs::Open(userDir)) {
        error_ = "cannot open the player's preferences in " + userDir;
        return;
    }
    prefsOpen_ = true;
    EngineOptions eo;
    eo.draw = options_.draw;
    eo.width = options_.width;
    eo.height = options_.height;
    eo.audio = options_.audio;
    systems_ = std::make_unique<EngineSystems>(eo);
    if (!systems_->ok()) {
        error_ = "cannot draw: " + systems_->error();
        return;
    }
    systems_->input.bindings() = Hooks().buttons;
    if (Hooks().sounds) systems_->audio.Prepare(Hooks().sounds());
    harness_ = std::make_unique<Harness>(HarnessOptions{options_.fixedStep, options_.seed});
    systems_->Attach(harness_->loop(), harness_->world());
    if (Hooks().registerScenes) Hooks().registerScenes(harness_->world());
    Time::Reset();
    Time::timeScale = 1;
    // Seeded last, so numbers drawn during start-up do not shift the sequence the scenes see.
    Random::InitState(options_.seed);
}

GameSession::~GameSession() {
    // The world goes before the systems attached to it, and the preferences close before their
    // folder is removed.
    harness_.reset();
    systems_.reset();
    if (prefsOpen_) PlayerPrefs::Close();
    if (!ownedUserDir_.empty()) {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(ownedUserDir_, ec);
    }
    Time::timeScale = 1;
    Platform::Set(platformBefore_);
    ClockTicks::SetOffset(0);
}

bool GameSession::Load(int buildIndex) { return ok() && harness_->LoadNow(buildIndex); }

void GameSession::Frames(int count) {
    if (ok()) harness_->Frames(count);
}

void GameSession::Seconds(double realSeconds) {
    if (ok()) harness_->Seconds(realSeconds);
}

bool GameSession::runFinished() const { return Hooks().runFinished && Hooks().runFinished(); }

bool GameSession::RunToEnd(double maxRealSeconds) {
    if (!ok()) return false;
    const double start = Time::realtimeAsDouble();
    while (!runFinished()) {
        // The end is tested before the time, so a limit of 0 returns true for a finished run and
        // otherwise false without stepping.
        if (Time::realtimeAsDouble() - start >= maxRealSeconds) return false;
        harness_->Frames(1);
    }
    return true;
}

nlohmann::json GameSession::Report() const {
    nlohmann::json report;
    report["realSeconds"] = Time::realtimeAsDouble();
    report["gameSeconds"] = Time::timeAsDouble();
    // A session that failed early still reports its times, but has no "scene" entry.
    if (harness_) {
        const Scene* scene = harness_->world().activeScene();
        report["scene"] = scene ? scene->name() : "";
    }
    if (Hooks().writeReport) Hooks().writeReport(report);
    return report;
}

PlayOutcome GameSession::Play(std::string_view text) {
    if (!ok()) return {PlayStatus::Failed, error_};
    PlayTarget target{&world(), &systems_->ui, &systems_->input, nullptr, [this] { return runFinished(); }, options_.fixedStep};
    // Without drawing, shot is left unset.
    if (systems_->drawing()) target.shot = PlayTarget::PngShot([this] { return Capture(); });
    return PlayRunner::PlayText(text, std::move(target), [this] { harness_->Frames(1); });
}

std::optional<PixelImage> GameSession::Capture() {
    if (!ok()) return std::nullopt;
    return systems_->Capture(harness_->world());
}

}  // namespace qv
