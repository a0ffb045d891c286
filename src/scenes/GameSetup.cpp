#include "scenes/GameSetup.h"

#include <nlohmann/json.hpp>

#include "engine/app/Paths.h"
#include "engine/platform/LinkOpener.h"
#include "frontend/SoundBank.h"
#include "garage/CarCatalogue.h"
#include "garage/CarCatalogueLoader.h"
#include "race/car/RaceButtons.h"
#include "scenes/GameData.h"
#include "scenes/RunOptions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/race/RaceObserver.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

// Configuration, the scene list with its tracks, and the car catalogue, read once.
bool StartUp(const CommandLine& cl, std::string& error) {
    const std::string dataDir = Paths::DataDir(MakeGameIdentity());
    std::optional<GameConfig> config = GameConfig::Load(dataDir + "/config.json", &error);
    if (!config) return false;
    GameConfig::Apply(*config);
    std::optional<GameData> data = GameData::Load(dataDir, error);
    if (!data) return false;
    GameData::SetCurrent(std::move(*data));
    std::optional<CarCatalogue> catalogue = CarCatalogueLoader::Load(dataDir, &error);
    if (!catalogue) return false;
    CarCatalogue::SetCurrent(std::move(*catalogue));
    RunOptions::autoplay = cl.autoplay;
    // A headless run has nobody in front of it: links go to the log, not to a browser.
    static RecordingLinkOpener headlessLinks;
    LinkOpener::Install(cl.headless ? &headlessLinks : nullptr);
    return true;
}

}  // namespace

GameIdentity MakeGameIdentity() {
    GameIdentity game;
    game.program = "quorvane";
    game.title = "Quorvane";
    game.organisation = "Orvik";
    game.dataVariable = "QV_DATA_DIR";
    return game;
}

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.game = MakeGameIdentity();
    hooks.startUp = StartUp;
    hooks.registerScenes = [](World& world) { RegisterGameScenes(world); };
    hooks.buttons = RaceButtons::Bindings();
    hooks.sounds = [] { return SoundBank::Shared().clips(); };
    hooks.runFinished = [] { return RaceObserver::instance && RaceObserver::instance->done(); };
    hooks.writeReport = [](nlohmann::json& report) {
        if (RaceObserver::instance) RaceObserver::instance->Report(report);
    };
    return hooks;
}

}  // namespace qv
