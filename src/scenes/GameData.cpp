#include "scenes/GameData.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <system_error>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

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
using TrackLoads = std::map<std::string, std::shared_future<LoadedTrack>>;

constexpr size_t kMaxTracksReadTogether = 16;  // the rest are read when the list reaches them

// On a thread of its own if one can be had; else when the result is first asked for.
std::shared_future<LoadedTrack> StartTrackLoad(const std::string& path, std::launch how) {
    auto load = [path] {
        LoadedTrack loaded;
        loaded.track = LoadTrack(path, loaded.error);
        return loaded;
    };
    try {
        return std::async(how, load).share();
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, load).share();
    }
}

// Every track file that a race of the list names, read side by side: each is a file of its
// own and they share nothing, and reading them one after another was most of the start. A
// file is read once, however many scenes race on it (a track and its mirror image).
TrackLoads StartTrackLoads(const json& list, const std::string& dataDir) {
    TrackLoads loads;
    for (const json& e : list) {
        if (!e.is_object() || e.value("kind", json()) != "race" || !e.contains("track") || !e["track"].is_string()) continue;
        const std::string path = dataDir + "/" + e["track"].get<std::string>();
        if (loads.size() < kMaxTracksReadTogether && !loads.count(path)) {
            loads.emplace(path, StartTrackLoad(path, std::launch::async));
        }
    }
    return loads;
}

const TrackData* TrackOf(TrackLoads& loads, const std::string& path, std::string& error) {
    auto found = loads.find(path);
    if (found == loads.end()) found = loads.emplace(path, StartTrackLoad(path, std::launch::deferred)).first;
    const LoadedTrack& loaded = found->second.get();
    if (!loaded.track) error = loaded.error;
    return loaded.track ? &*loaded.track : nullptr;
}

}  // namespace

std::optional<GameData> GameData::Load(const std::string& dataDir, std::string& error) {
    GameData data;
    data.dataDir = dataDir;
    const std::string scenesPath = dataDir + "/scenes.json";
    const std::optional<std::string> text = TextFile::Read(scenesPath, error);
    if (!text) return std::nullopt;
    const json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        error = scenesPath + ": not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = scenesPath + ".scenes must be a list of scenes";
        return std::nullopt;
    }
    TrackLoads tracks = StartTrackLoads(doc["scenes"], dataDir);
    auto themes = LoadThemes(dataDir + "/themes.json", error);
    if (!themes) return std::nullopt;
    data.themes = *themes;
    std::set<int> seen;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        SceneListing entry;
        const std::string where = scenesPath + ".scenes[" + std::to_string(i) + "]";
        if (!ReadScene(doc["scenes"][i], where, entry, error)) return std::nullopt;
        if (!seen.insert(entry.index).second) {
            error = where + ".index repeats an earlier scene's index";
            return std::nullopt;
        }
        if (entry.kind == "race") {
            const TrackData* track = TrackOf(tracks, dataDir + "/" + entry.trackFile, error);
            if (!track) return std::nullopt;
            entry.track = *track;
            auto theme = std::find_if(data.themes.begin(), data.themes.end(),
                                      [&](const TrackTheme& t) { return t.name == track->theme; });
            if (theme == data.themes.end()) {
                error = dataDir + "/" + entry.trackFile + ".theme names no theme of themes.json";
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
    return data;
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
