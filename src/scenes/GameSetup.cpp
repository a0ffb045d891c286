#include "scenes/GameSetup.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Paths.h"
#include "engine/core/SideThread.h"
#include "engine/platform/DbusNotificationService.h"
#include "engine/platform/LinkOpener.h"
#include "frontend/SoundBank.h"
#include "garage/CarCatalogue.h"
#include "garage/CarCatalogueLoader.h"
#include "progression/CarHuntScriptable.h"
#include "progression/LevelSequenceManager.h"
#include "progression/SeasonScriptable.h"
#include "garage/JsonFields.h"
#include "race/car/RaceButtons.h"
#include "scenes/GameData.h"
#include "scenes/RunOptions.h"
#include "scenes/SceneRegistry.h"
#include "scenes/race/RaceObserver.h"
#include "state/GameConfig.h"
#include "state/SaveManager.h"
#include "state/SaveState.h"

namespace qv {

namespace {

// Every level of the career must be a race scene of the registry.
bool LoadSeasons(const std::string& dataDir, const GameData* data, std::string& error) {
    const std::string file = dataDir + "/seasons.json";
    std::optional<SeasonScriptable> seasons = SeasonScriptable::Load(file, SaveState::seasonCount, &error);
    if (!seasons) return false;
    for (const SeasonProperties& season : seasons->seasons) {
        for (size_t i = 0; i < season.levels.size(); ++i) {
            const SceneListing* scene = data ? data->Find(season.levels[i]) : nullptr;
            if (scene && scene->kind == "race") continue;
            error = file + ": field seasons[" + std::to_string(season.index - 1) + "].levels[" + std::to_string(i) +
                    "] is not a race scene";
            return false;
        }
    }
    SeasonScriptable::SetCurrent(std::move(*seasons));
    return true;
}

// The races played in sequence, by scene name: each must be a race scene of the registry.
bool LoadLevelSequence(const std::string& dataDir, const GameData* data, std::string& error) {
    JsonFields fields(dataDir + "/levelsequence.json");
    std::optional<nlohmann::json> doc = fields.ReadFile();
    const nlohmann::json* list = doc ? fields.Array(*doc, "singleRefScenes", "", 1) : nullptr;
    std::vector<SceneField> scenes;
    for (size_t i = 0; list && fields.ok() && i < list->size(); ++i) {
        const std::string where = JsonFields::Index("singleRefScenes", i);
        const nlohmann::json& entry = (*list)[i];
        // Points into the game's own scene list, which outlives the sequence.
        const SceneListing* scene = nullptr;
        for (size_t k = 0; data && k < data->scenes.size(); ++k) {
            const SceneListing& s = data->scenes[k];
            if (entry.is_string() && s.name == entry.get<std::string>() && s.kind == "race") scene = &s;
        }
        if (!scene) {
            fields.Fail(where, "is not the name of a race scene");
            break;
        }
        scenes.push_back({scene->name, scene->index});
    }
    if (!fields.ok()) {
        error = fields.error();
        return false;
    }
    LevelSequenceManager::SetScenes(std::move(scenes));
    return true;
}

bool LoadCarHunt(const std::string& dataDir, std::string& error) {
    std::optional<CarHuntScriptable> days = CarHuntScriptable::Load(dataDir + "/carhunt.json", &error);
    if (!days) return false;
    CarHuntScriptable::SetCurrent(std::move(*days));
    return true;
}

// A read done on a thread of its own from the start of the run (or here, when no thread can be
// had). Take waits for its result, not for the thread to end; going waits for that.
template <typename T>
class SideRead {
public:
    explicit SideRead(std::function<T()> read) {
        try {
            thread_ = StartSideThread([this, read] { Hand(read()); });  // a copy: kept for the catch
        } catch (const std::system_error&) {
            Hand(read());
        }
    }
    ~SideRead() {
        if (thread_.joinable()) thread_.join();
    }
    SideRead(const SideRead&) = delete;
    SideRead& operator=(const SideRead&) = delete;

    T& Take() {
        std::unique_lock<std::mutex> hold(lock_);
        handed_.wait(hold, [this] { return ready_; });
        return result_;
    }

private:
    void Hand(T result) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            result_ = std::move(result);
            ready_ = true;
        }
        handed_.notify_one();
    }

    std::mutex lock_;
    std::condition_variable handed_;
    bool ready_ = false;
    T result_{};
    std::thread thread_;
};

DbusNotificationService::Options DesktopNotificationOptions() {
    DbusNotificationService::Options options;
    options.appName = MakeGameIdentity().title;
    return options;
}

// The car catalogue and the scene list with its tracks, read in the background from the start
// of the run, each on a thread of its own (the scene list's thread hands the tracks to a few
// readers of their own); going, it waits for them.
struct BackgroundReads {
    explicit BackgroundReads(std::string dir)
        : dataDir(std::move(dir)),
          cars([this] { return CarCatalogueLoader::Load(dataDir, &carsError); }),
          loading([this] { return GameData::StartLoad(dataDir, dataError); }) {}

    const std::string dataDir;
    std::string carsError;
    SideRead<std::optional<CarCatalogue>> cars;
    std::string dataError;
    SideRead<std::optional<GameData::Loading>> loading;
};

// Configuration, the scene list with its tracks, the car catalogue, the seasons, the level
// sequence and the car hunt's days, read once.
bool FinishStartUp(const CommandLine& cl, BackgroundReads& reads, std::string& error) {
    // The tracks and the cars are read in the background while the configuration, the seasons,
    // the level sequence and the car hunt are read; a problem is still reported in that order:
    // configuration, scenes and tracks, cars, then the rest.
    const std::string& dataDir = reads.dataDir;
    std::optional<GameConfig> config = GameConfig::Load(dataDir + "/config.json", &error);
    if (!config) return false;
    std::optional<GameData::Loading>& loading = reads.loading.Take();
    if (!loading) {
        error = reads.dataError;
        return false;
    }
    GameConfig::Apply(*config);
    // The player's record is read ahead while the tracks and the cars may still be being read.
    SaveManager::ReadAhead();
    std::optional<GameData> data = loading->Finish(error);
    if (!data) return false;
    GameData::SetCurrent(std::move(*data));
    std::string restError;
    const bool restRead = LoadSeasons(dataDir, GameData::current(), restError) &&
                          LoadLevelSequence(dataDir, GameData::current(), restError) && LoadCarHunt(dataDir, restError);
    std::optional<CarCatalogue> catalogue = std::move(reads.cars.Take());
    if (!catalogue) {
        error = reads.carsError;
        return false;
    }
    CarCatalogue::SetCurrent(std::move(*catalogue));
    if (!restRead) {
        error = restError;
        return false;
    }
    RunOptions::autoplay = cl.autoplay;
    // A headless run has nobody in front of it: links go to the log, not to a browser.
    static RecordingLinkOpener headlessLinks;
    LinkOpener::Install(cl.headless ? &headlessLinks : nullptr);
    // Reminders go to the desktop's notification service in a window; a headless run shows them
    // on the game's own banner, where tests and scripts can see them.
    static DbusNotificationService desktopNotifications(DesktopNotificationOptions());
    NotificationService::Install(cl.headless ? nullptr : &desktopNotifications);
    return true;
}

// The reads start at once; the rest of the start, which owns them, runs once the store is open.
GameHooks::StartUp StartReading(const CommandLine&) {
    auto reads = std::make_shared<BackgroundReads>(Paths::DataDir(MakeGameIdentity()));
    return [reads](const CommandLine& cl, std::string& error) { return FinishStartUp(cl, *reads, error); };
}

bool StartUp(const CommandLine& cl, std::string& error) { return StartReading(cl)(cl, error); }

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
    hooks.startReading = StartReading;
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
