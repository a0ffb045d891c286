#include "scenes/GameData.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <deque>
#include <system_error>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/SideThread.h"
#include "engine/core/TextFile.h"

namespace qv {

namespace {

using nlohmann::json;

constexpr int64_t kMaxSceneIndex = 9999;  // build indices are small; a typo should not pass

bool ReadScene(const json& e, const std::string& where, SceneListing& entry, std::string& error) {
    auto fail = [&](const std::string& field, const std::string& what) {
        error = where + "." + field + " " + what;
        return false;
    };
    if (!e.is_object()) return fail("", "must be an object");
    if (!e.contains("index") || !e["index"].is_number_integer() || e["index"].get<int64_t>() < 0 ||
        e["index"].get<int64_t>() > kMaxSceneIndex)
        return fail("index", "must be a whole number in 0.." + std::to_string(kMaxSceneIndex));
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
        return fail("name", "must be a name");
    if (!e.contains("kind") || !e["kind"].is_string()) return fail("kind", "must be \"menu\" or \"race\"");
    entry.index = e["index"].get<int>();
    entry.name = e["name"].get<std::string>();
    entry.kind = e["kind"].get<std::string>();
    if (entry.kind != "menu" && entry.kind != "race") return fail("kind", "must be \"menu\" or \"race\"");
    for (auto [key, flag] : {std::pair{"mirror", &entry.mirror}, std::pair{"tutorial", &entry.tutorial},
                             std::pair{"splitScreen", &entry.splitScreen}}) {
        if (!e.contains(key)) continue;
        if (!e[key].is_boolean()) return fail(key, "must be true or false");
        *flag = e[key].get<bool>();
    }
    if (entry.kind == "race") {
        if (!e.contains("track") || !e["track"].is_string()) return fail("track", "must name a track file");
        entry.trackFile = e["track"].get<std::string>();
    }
    return true;
}

// A track file read and checked, or why not.
struct LoadedTrack {
    std::optional<TrackData> track;
    std::string error;
};

constexpr unsigned kMaxTrackReaders = 3;  // besides the thread that waits for them, which reads too

// Every track file that a race of the list names, each read once however many scenes race on it
// (a track and its mirror image), in the background while the rest of the start goes on: a few
// worker threads each take the next file of the list. Reading them one after another was most
// of the start, and a thread per file cost the start more to make than it saved.
class TrackReads {
public:
    TrackReads(const json& list, const std::string& dataDir) {
        for (const json& e : list) {
            if (!e.is_object() || e.value("kind", json()) != "race" || !e.contains("track") || !e["track"].is_string()) {
                continue;
            }
            const std::string path = dataDir + "/" + e["track"].get<std::string>();
            if (index_.emplace(path, paths_.size()).second) paths_.push_back(path);
        }
        loaded_.resize(paths_.size());
        const unsigned cores = std::thread::hardware_concurrency();
        const size_t readers = std::min<size_t>({paths_.size(), kMaxTrackReaders, cores > 1 ? cores - 1 : 0});
        for (size_t i = 0; i < readers; ++i) {
            try {
                workers_.push_back(StartSideThread([this] { Read(); }));
            } catch (const std::system_error&) {
                break;  // the waiting thread reads what is left
            }
        }
    }
    // Given up (an earlier file was bad): the files nobody has taken are left unread.
    ~TrackReads() {
        next_.store(paths_.size());
        for (std::thread& worker : workers_) {
            if (worker.joinable()) worker.join();
        }
    }
    TrackReads(const TrackReads&) = delete;
    TrackReads& operator=(const TrackReads&) = delete;

    // The track of `path`, read by now; a file the list did not name is read here.
    const TrackData* Track(const std::string& path, std::string& error) {
        Wait();
        const auto found = index_.find(path);
        LoadedTrack late;
        if (found == index_.end()) late.track = LoadTrack(path, late.error);
        const LoadedTrack& loaded = found == index_.end() ? extra_.emplace_back(std::move(late)) : loaded_[found->second];
        if (!loaded.track) error = loaded.error;
        return loaded.track ? &*loaded.track : nullptr;
    }

private:
    void Read() {
        for (size_t i; (i = next_.fetch_add(1)) < paths_.size();) loaded_[i].track = LoadTrack(paths_[i], loaded_[i].error);
    }
    // The waiting thread reads the files nobody has taken yet, then waits for the rest.
    void Wait() {
        if (waited_) return;
        Read();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
        waited_ = true;
    }

    std::vector<std::string> paths_;
    std::map<std::string, size_t> index_;
    std::vector<LoadedTrack> loaded_;  // by the index of the path; each written by one thread
    std::deque<LoadedTrack> extra_;    // files read late, where they stay put
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
    bool waited_ = false;
};

}  // namespace

// The scene list, its track files being read in the background, and the themes.
struct GameData::Loading::Parts {
    GameData data;
    json doc;
    std::string scenesPath;
    std::unique_ptr<TrackReads> tracks;
};

GameData::Loading::Loading(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
GameData::Loading::Loading(Loading&&) noexcept = default;
GameData::Loading& GameData::Loading::operator=(Loading&&) noexcept = default;
GameData::Loading::~Loading() = default;

std::optional<GameData::Loading> GameData::StartLoad(const std::string& dataDir, std::string& error) {
    auto parts = std::make_unique<Loading::Parts>();
    parts->data.dataDir = dataDir;
    parts->scenesPath = dataDir + "/scenes.json";
    const std::optional<std::string> text = TextFile::Read(parts->scenesPath, error);
    if (!text) return std::nullopt;
    parts->doc = JsonText::Parse(*text);
    if (parts->doc.is_discarded()) {
        error = parts->scenesPath + ": not valid JSON";
        return std::nullopt;
    }
    const json& doc = parts->doc;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = parts->scenesPath + ".scenes must be a list of scenes";
        return std::nullopt;
    }
    parts->tracks = std::make_unique<TrackReads>(doc["scenes"], dataDir);
    auto themes = LoadThemes(dataDir + "/themes.json", error);
    if (!themes) return std::nullopt;
    parts->data.themes = std::move(*themes);
    return Loading(std::move(parts));
}

std::optional<GameData> GameData::Loading::Finish(std::string& error) {
    GameData& data = parts_->data;
    const json& list = parts_->doc["scenes"];
    const std::string& scenesPath = parts_->scenesPath;
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        SceneListing entry;
        const std::string where = scenesPath + ".scenes[" + std::to_string(i) + "]";
        if (!ReadScene(list[i], where, entry, error)) return std::nullopt;
        if (!seen.insert(entry.index).second) {
            error = where + ".index repeats an earlier scene's index";
            return std::nullopt;
        }
        if (entry.kind == "race") {
            const TrackData* track = parts_->tracks->Track(data.dataDir + "/" + entry.trackFile, error);
            if (!track) return std::nullopt;
            entry.track = *track;
            auto theme = std::find_if(data.themes.begin(), data.themes.end(),
                                      [&](const TrackTheme& t) { return t.name == track->theme; });
            if (theme == data.themes.end()) {
                error = data.dataDir + "/" + entry.trackFile + ".theme names no theme of themes.json";
                return std::nullopt;
            }
            entry.theme = *theme;
        }
        data.scenes.push_back(std::move(entry));
    }
    if (!seen.count(0)) {
        error = scenesPath + ".scenes must hold the menu scene, index 0";
        return std::nullopt;
    }
    return std::move(data);
}

std::optional<GameData> GameData::Load(const std::string& dataDir, std::string& error) {
    std::optional<Loading> loading = StartLoad(dataDir, error);
    return loading ? loading->Finish(error) : std::nullopt;
}

void GameData::SetCurrent(GameData data) {
    static std::unique_ptr<GameData> holder;
    holder = std::make_unique<GameData>(std::move(data));
    current_ = holder.get();
}

const SceneListing* GameData::Find(int index) const {
    for (const SceneListing& s : scenes) {
        if (s.index == index) return &s;
    }
    return nullptr;
}

}  // namespace qv
